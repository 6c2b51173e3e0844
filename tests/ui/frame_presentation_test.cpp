// A composed frame put on a window's context: one stretching transfer in the
// mode the settings ask for, and the black margins around it.
#include "picture_test_support.h"

#include "display_geometry.h"
#include "settings.h"
#include "window_state.h"

#include <string>

namespace {

// Neither the frame nor the margins use white, so a white pixel is one that present_frame did not
// touch.
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF frame_left = RGB(200, 0, 0);
constexpr COLORREF frame_right = RGB(0, 0, 200);

// A paint context of 1200 x 1200 pixels, white before the frame arrives, and
// a frame of the reference size whose left half and right half differ.
class Presentation : public PictureTest {
  protected:
    HDC window = nullptr;

    // The base set-up has to run first, since the frame is painted at the reference size it
    // leaves.
    void SetUp() override {
        PictureTest::SetUp();
        window = CreateCompatibleDC(nullptr);
        SelectObject(window, CreateCompatibleBitmap(window, 1200, 1200));
        PatBlt(window, 0, 0, 1200, 1200, WHITENESS);
        paint_frame_halves(reference_width, reference_height);
    }
    // An odd width gives the extra column to the right half: 293 / 2 = 146, so columns 0 to 145
    // are left and 146 to 292 right. FillRect leaves out the right and bottom edges, so the halves
    // meet without overlapping.
    void paint_frame_halves(int w, int h) {
        HBRUSH left = CreateSolidBrush(frame_left);
        HBRUSH right = CreateSolidBrush(frame_right);
        const RECT left_half{0, 0, w / 2, h};
        const RECT right_half{w / 2, 0, w, h};
        FillRect(frame_surface, &left_half, left);
        FillRect(frame_surface, &right_half, right);
        DeleteObject(left);
        DeleteObject(right);
    }
    // Sets the display area directly, without update_display_geometry, so the tests can try areas
    // that no client size need produce.
    void place(int x, int y, int w, int h) {
        offset_x = x;
        offset_y = y;
        display_width = w;
        display_height = h;
    }
    COLORREF at(int x, int y) const { return GetPixel(window, x, y); }
};

} // namespace

TEST_F(Presentation, MarginsAroundAPictureKeptSquare) {
    // 700 x 273 client, picture 293 x 273 at (203, 0).
    place(203, 0, 293, 273);
    present_frame(window);
    struct Point {
        const char* name;
        int x, y;
        COLORREF expected;
    };
    // The picture covers columns 203 to 203 + 293 - 1 = 495, so 496 is the right margin's first.
    // Both sides of each edge are tested, to catch a margin that is one pixel off.
    const Point points[] = {
        {"left margin's first column", 0, 100, black},
        {"left margin's last column", 202, 100, black},
        {"the picture's left edge", 203, 100, frame_left},
        {"the picture's right edge", 495, 100, frame_right},
        {"right margin's first column", 496, 100, black},
        {"right margin at the client's edge", 699, 272, black},
        {"under the picture", 300, 273, black},
        {"left margin's lowest row", 100, 999, black},
        {"left of the picture, past the fixed extent", 100, 1000, black}, // the bottom margin covers it
        {"past both fixed extents", 1100, 1100, white},
    };
    for (const Point& p : points) {
        EXPECT_EQ(at(p.x, p.y), p.expected) << p.name;
    }
}

// The picture's rows run from 163 to 163 + 273 - 1 = 435. The top margin is followed to column
// 999; column 1000 in row 100 is black through the right margin.
TEST_F(Presentation, MarginsAboveAndBelow) {
    // 293 x 600 client, picture 293 x 273 at (0, 163).
    place(0, 163, 293, 273);
    present_frame(window);
    EXPECT_EQ(at(100, 0), black) << "top margin";
    EXPECT_EQ(at(999, 162), black) << "top margin's far end";
    EXPECT_EQ(at(1000, 100), black) << "right margin";
    EXPECT_EQ(at(100, 163), frame_left) << "the picture's top edge";
    EXPECT_EQ(at(100, 435), frame_left) << "the picture's bottom edge";
    EXPECT_EQ(at(100, 436), black) << "bottom margin";
    EXPECT_EQ(at(100, 1199), black) << "bottom margin within its fixed extent";
    EXPECT_EQ(at(1100, 1100), white) << "past both fixed extents";
}

// A left or top margin one pixel thick is not painted, so column 0 and row 0 keep their white. The
// right and bottom margins start as usual, at 1 + 291 = 292 and 1 + 271 = 272.
TEST_F(Presentation, OffsetsOfOneLeaveTheirEdgeUnpainted) {
    place(1, 1, 291, 271);
    present_frame(window);
    EXPECT_EQ(at(0, 100), white) << "left edge column";
    EXPECT_EQ(at(100, 0), white) << "top edge row";
    EXPECT_EQ(at(1, 1), frame_left);
    EXPECT_EQ(at(292, 100), black) << "right margin";
    EXPECT_EQ(at(100, 272), black) << "bottom margin";
}

TEST_F(Presentation, StretchModeFollowsTheSmoothingSetting) {
    struct Case {
        std::int32_t smooth;
        int mode;
        bool blended; // colours between the halves where they meet
    };
    for (Case c : {Case{1, HALFTONE, true}, Case{0, COLORONCOLOR, false}}) {
        SCOPED_TRACE("smooth_stretch " + std::to_string(c.smooth));
        smooth_stretch = c.smooth;
        // Wipes the previous row's picture, so that blended colours cannot be left over from it.
        PatBlt(window, 0, 0, 1200, 1200, WHITENESS);
        // Four times the reference size, which puts the meeting of the halves at column 146 x 4 =
        // 584, inside the 560 to 609 scanned below.
        place(0, 0, 586 * 2, 546 * 2);
        present_frame(window);
        // The mode is read after the transfer, so present_frame has to leave it set on the
        // context.
        EXPECT_EQ(GetStretchBltMode(window), c.mode);
        int blends = 0;
        for (int x = 560; x < 610; ++x) {
            const COLORREF p = at(x, 300);
            // The comparison adds 1 for a pixel of neither half's colour. Plain column dropping
            // only repeats source colours and so must give 0.
            blends += p != frame_left && p != frame_right;
        }
        EXPECT_EQ(blends > 0, c.blended);
    }
}

TEST_F(Presentation, TwiceTheSizeFillsTheClient) {
    // 586 x 546 client, picture 293 x 273 stretched without margins.
    smooth_stretch = 0;
    // The halves meet at 146 x 2 = 292: column 291 is still the left half's source column 145.
    place(0, 0, 586, 546);
    present_frame(window);
    EXPECT_EQ(at(0, 0), frame_left);
    EXPECT_EQ(at(291, 545), frame_left) << "the left half's last column, doubled";
    EXPECT_EQ(at(292, 0), frame_right);
    EXPECT_EQ(at(585, 545), frame_right);
    EXPECT_EQ(at(586, 0), black) << "right margin";
    EXPECT_EQ(at(0, 546), black) << "bottom margin";
}

TEST_F(Presentation, NoDisplayAreaShowsOnlyMargins) {
    // The area a 400 x 0 client gives with the square kept. With no height the bottom margin
    // starts at row 0, and it alone can blacken column 199, which lies between the left and right
    // margins.
    place(199, 0, 1, 0);
    present_frame(window);
    EXPECT_EQ(at(100, 100), black);
    EXPECT_EQ(at(199, 0), black);
    EXPECT_EQ(at(300, 100), black);
}
