// The display geometry: the area the picture is shown on for a client size,
// the reference size measured over ten calls, and its clamp to the surfaces.
#include "picture_test_support.h"

#include "display_area.h"
#include "display_geometry.h"
#include "settings.h"
#include "window_state.h"

#include <string>

namespace {

// One row of the fitting table. The braces for expected read width, height, x, y, so {293, 273,
// 203, 0} is a 293 x 273 picture placed 203 pixels from the left.
struct AreaCase {
    const char* name;
    int client_w, client_h, reference_w, reference_h;
    bool keep_square;
    DisplayArea expected;
};

// Puts all four values into one string, so a single comparison covers the whole area and a failure
// prints both areas in full.
std::string describe(const DisplayArea& a) {
    return std::to_string(a.width) + " x " + std::to_string(a.height) + " at (" + std::to_string(a.x) + ", " +
           std::to_string(a.y) + ")";
}

} // namespace

// Offsets are half the space left over, rounded down: (700 - 293) / 2 = 203 and (600 - 273) / 2 =
// 163. With the square kept, a height of 300 gives 300 x 1.0733 + 1 = 322.98, so 322 wide; a width
// of 300 gives 300 / 1.0733 = 279.5, so 279 high.
TEST(DisplayArea, FitsThePictureIntoTheClient) {
    // The rows without a height or width pin the edge results. A client height of 0 still gives a
    // width of 1, from the + 1 alone, and x = (400 - 1) / 2 = 199. A reference of 0 x 0 has no
    // ratio to keep, and the picture takes the whole client.
    const AreaCase cases[] = {
        {"twice the size, stretched", 586, 546, 293, 273, false, {586, 546, 0, 0}},
        {"wide window, square kept", 700, 273, 293, 273, true, {293, 273, 203, 0}},
        {"wide window, stretched", 700, 273, 293, 273, false, {700, 273, 0, 0}},
        {"tall window, square kept", 293, 600, 293, 273, true, {293, 273, 0, 163}},
        {"wider than the picture's proportion", 400, 300, 293, 273, true, {322, 300, 39, 0}},
        {"taller than the picture's proportion", 300, 400, 293, 273, true, {300, 279, 0, 60}},
        {"the reference size itself", 293, 273, 293, 273, true, {293, 273, 0, 0}},
        {"twice the size, square kept", 586, 546, 293, 273, true, {586, 546, 0, 0}},
        {"a square picture in a square window", 500, 500, 300, 300, true, {500, 500, 0, 0}},
        {"a window one pixel wider", 294, 273, 293, 273, true, {293, 273, 0, 0}},
        {"no height, square kept", 400, 0, 293, 273, true, {1, 0, 199, 0}},
        {"no height, stretched", 400, 0, 293, 273, false, {400, 0, 0, 0}},
        {"no width, square kept", 0, 300, 293, 273, true, {0, 0, 0, 150}},
        {"no client at all", 0, 0, 293, 273, true, {0, 0, 0, 0}},
        {"a reference without height", 400, 300, 293, 0, true, {400, 0, 0, 150}},
        {"a reference without width", 400, 300, 0, 273, true, {1, 300, 199, 0}},
        {"a reference without area", 400, 300, 0, 0, true, {400, 300, 0, 0}},
    };
    for (const AreaCase& c : cases) {
        const DisplayArea got =
            fit_display_area(c.client_w, c.client_h, c.reference_w, c.reference_h, c.keep_square);
        EXPECT_EQ(describe(got), describe(c.expected)) << c.name;
    }
}

// The width uses the ratio in single precision and a +1, truncated: for a
// 293 x 273 picture, 273 x a + 1 lies just below 294.
TEST(DisplayArea, WidthFromTheSinglePrecisionRatio) {
    // At most 1200 x 1.0733 + 1 = 1288 columns are needed, far fewer than the client's 5000, so
    // the height is what limits the picture in each round.
    for (int height = 1; height <= 1200; ++height) {
        // The ratio must be rounded to float before it is widened to double. With the exact ratio
        // a height of 273 would give 294; the rounded one gives 293.
        const float a = 293.0f / 273.0f;
        const int expected = static_cast<int>(height * static_cast<double>(a) + 1.0);
        const DisplayArea got = fit_display_area(5000, height, 293, 273, true);
        ASSERT_EQ(got.width, expected) << "client height " << height;
    }
}

// Sizes up to the surface's 660 pass unchanged, 0 included; 661 is the first to be cut.
TEST(DisplayArea, ReferenceExtentClampedToTheSurface) {
    EXPECT_EQ(reference_extent(293, surface_size), 293);
    EXPECT_EQ(reference_extent(660, surface_size), 660);
    EXPECT_EQ(reference_extent(661, surface_size), 660);
    EXPECT_EQ(reference_extent(1920, surface_size), 660);
    EXPECT_EQ(reference_extent(0, surface_size), 0);
}

namespace {

// A main window whose client size the test sets; background_surface as the
// first paint leaves it.
class Measurement : public PictureTest {
  protected:
    // The window is created hidden. The tests that look at its update region show it first.
    void SetUp() override {
        PictureTest::SetUp();
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "GeometryTestWindow";
        // The result is not checked here; the assertion on main_window below fails if the class is
        // not available, and a fatal failure in SetUp keeps the test body from running.
        RegisterClassExA(&wc);
        main_window = CreateWindowExA(0, "GeometryTestWindow", "", WS_OVERLAPPEDWINDOW, 0, 0, 301, 319,
                                      nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(main_window, nullptr);
    }
    // Takes a client size, as the expectations are written in client pixels, and adds the frame
    // and caption that SetWindowPos counts in. The FALSE says that the window has no menu; with
    // one, the client would come out too low.
    void resize_client(int width, int height) {
        RECT r{0, 0, width, height};
        AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
        SetWindowPos(main_window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                     SWP_NOMOVE | SWP_NOZORDER);
    }
    COLORREF background(int x, int y) const { return GetPixel(background_surface, x, y); }
    // Marks the background so a redraw shows.
    void scribble_background() { PatBlt(background_surface, 0, 0, surface_size, surface_size, WHITENESS); }
};

} // namespace

// Follows the counter from 0 through the ten measuring calls and one more. White left by
// scribble_background means that a call did not redraw; the background's own colours mean that it
// did.
TEST_F(Measurement, TenCallsAfterAResetFixTheReferenceSize) {
    layout_call_count = 0;
    // Eight calls, each with a client one pixel larger both ways, from 200 x 150 to 207 x 157.
    // They leave the counter at 8.
    for (int call = 0; call < 8; ++call) {
        SCOPED_TRACE("call " + std::to_string(call));
        scribble_background();
        resize_client(200 + call, 150 + call);
        update_display_geometry();
        EXPECT_EQ(reference_width, 200 + call);
        EXPECT_EQ(reference_height, 150 + call);
        // Every new size gets its background at once: no frame is composed on
        // a background of another size.
        EXPECT_EQ(background(0, 0), background_top);
        // The picture's last pixel is one less than its size: for call 0, 200 x 150 ends at (199,
        // 149), and column 200 and row 150 are already outside it.
        EXPECT_EQ(background(199 + call, 149 + call), background_bottom);
        EXPECT_EQ(background(200 + call, 0), black) << "right of the picture";
        EXPECT_EQ(background(0, 150 + call), black) << "below the picture";
    }
    // The ninth call measures the size it already has and draws nothing.
    scribble_background();
    update_display_geometry();
    EXPECT_EQ(background(0, 0), RGB(255, 255, 255)) << "the same size again";
    // The tenth call measures and redraws the background at the new size.
    resize_client(330, 315);
    update_display_geometry();
    EXPECT_EQ(layout_call_count, 10);
    EXPECT_EQ(reference_width, 330);
    EXPECT_EQ(reference_height, 315);
    EXPECT_EQ(background(0, 0), background_top);
    EXPECT_EQ(background(329, 314), background_bottom);
    EXPECT_EQ(background(330, 0), black) << "right of the picture";
    EXPECT_EQ(background(659, 659), black) << "the surface's far corner";

    // From then on the size is fixed; the display follows the client.
    scribble_background();
    // Without the square the display must fill the client exactly, so 660 x 630 shows that the
    // client is followed while the reference stays at 330 x 315.
    keep_square = 0;
    resize_client(660, 630);
    update_display_geometry();
    EXPECT_EQ(reference_width, 330);
    EXPECT_EQ(reference_height, 315);
    EXPECT_EQ(display_width, 660);
    EXPECT_EQ(display_height, 630);
    EXPECT_EQ(background(0, 0), RGB(255, 255, 255)) << "no redraw after the tenth call";
    EXPECT_EQ(client_rect.right, 660);
    EXPECT_EQ(client_rect.bottom, 630);
}

TEST_F(Measurement, AFreshWindowIsMeasuredOverItsFirstNineCalls) {
    // The fixture starts the counter at 1, not 0, so nine calls are enough to reach 10. The later
    // resize to 500 x 500 must then leave the reference alone.
    ASSERT_EQ(layout_call_count, 1);
    resize_client(293, 273);
    for (int call = 1; call <= 9; ++call) {
        update_display_geometry();
    }
    EXPECT_EQ(layout_call_count, 10);
    EXPECT_EQ(background(0, 0), background_top);
    resize_client(500, 500);
    update_display_geometry();
    EXPECT_EQ(reference_width, 293);
    EXPECT_EQ(reference_height, 273);
}

TEST_F(Measurement, BeforeTheFirstPaintNothingIsDrawn) {
    // A null surface stands for the time before the first paint. The calls must still measure the
    // client without drawing on it.
    background_surface = nullptr;
    layout_call_count = 0;
    reference_width = 0;
    reference_height = 0;
    // A hidden window gathers no update region, so the last check could not fail unless the window
    // is shown.
    ShowWindow(main_window, SW_SHOWNA);
    resize_client(293, 273);
    // Showing and resizing may themselves ask for a paint. Clearing that after both leaves only
    // what the ten calls ask for.
    ValidateRect(main_window, nullptr);
    for (int call = 0; call < 10; ++call) {
        update_display_geometry();
    }
    EXPECT_EQ(reference_width, 293);
    EXPECT_EQ(reference_height, 273);
    // Nothing to redraw and nothing shown yet: the first paint's set-up draws
    // the background, and no paint is asked for before it.
    EXPECT_FALSE(GetUpdateRect(main_window, nullptr, FALSE));
}

TEST_F(Measurement, ANewReferenceSizeRepaintsTheWindow) {
    struct Case {
        const char* name;
        // The counter before the call: at 3 the size is still being measured, at 9 the call is the
        // tenth, at 10 the size is fixed.
        int call_count;
        int width, height;
        bool repainted;
    };
    const Case cases[] = {
        {"a new size while measuring", 3, 400, 380, true},
        {"a new width alone", 3, 400, 273, true},
        {"the same size while measuring", 3, 293, 273, false},
        {"the tenth call at the same size", 9, 293, 273, false},
        {"a new size once measured", 10, 400, 380, false},
    };
    ShowWindow(main_window, SW_SHOWNA);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier row may have changed the reference, so each row starts again from 293 x 273.
        reference_width = 293;
        reference_height = 273;
        resize_client(c.width, c.height);
        // Must come after the resize and before the call under test, or the resize's own repaint
        // would be taken for the call's.
        ValidateRect(main_window, nullptr);
        layout_call_count = c.call_count;
        update_display_geometry();
        EXPECT_EQ(GetUpdateRect(main_window, nullptr, FALSE) != FALSE, c.repainted);
    }
}

// Width and height are clamped separately, so 1200 x 900 becomes a square 660 x 660 reference with
// a ratio of 1.
TEST_F(Measurement, ALargeClientIsClampedToTheSurfaces) {
    layout_call_count = 0;
    resize_client(1200, 900);
    for (int call = 0; call < 10; ++call) {
        update_display_geometry();
    }
    EXPECT_EQ(reference_width, 660);
    EXPECT_EQ(reference_height, 660);
    EXPECT_EQ(background(659, 659), background_bottom) << "the background fills the whole surface";
    keep_square = 1;
    update_display_geometry();
    EXPECT_EQ(display_width, 901) << "900 x 1 + 1";
    EXPECT_EQ(display_height, 900);
    // (1200 - 901) / 2 = 149.5, rounded down.
    EXPECT_EQ(offset_x, 149);
    EXPECT_EQ(offset_y, 0);
}

TEST_F(Measurement, DisplayFollowsTheClientAtEveryCall) {
    // With the counter at 10 the reference set here is kept, so each row depends on its client
    // size alone. The expected areas are those of the fitting table above.
    layout_call_count = 10;
    reference_width = 293;
    reference_height = 273;
    keep_square = 1;
    struct Case {
        int w, h;
        DisplayArea expected;
    };
    for (Case c : {Case{700, 273, {293, 273, 203, 0}}, Case{293, 600, {293, 273, 0, 163}},
                   Case{400, 0, {1, 0, 199, 0}}, Case{293, 273, {293, 273, 0, 0}}}) {
        resize_client(c.w, c.h);
        update_display_geometry();
        EXPECT_EQ(describe({display_width, display_height, offset_x, offset_y}), describe(c.expected))
            << c.w << " x " << c.h;
    }
}

TEST_F(Measurement, CountingStopsShortOfOverflow) {
    // The largest 32-bit signed value: one more count would overflow, and a wrapped, negative
    // counter would be below ten again.
    layout_call_count = 2147483647;
    update_display_geometry();
    EXPECT_EQ(layout_call_count, 2147483647);
}
