// The browser canvas's picture: windows in stacking order, each clipped to
// its frame and to the canvas, captioned ones inside a frame and caption bar,
// and the bytes in the page's order.
#include "win32_layer/canvas_compositor.h"

#include <gtest/gtest.h>

namespace {

using namespace win32_layer;

PixelBuffer filled(int width, int height, std::uint32_t colour) {
    PixelBuffer p;
    p.resize(width, height, colour);
    return p;
}

// The canvas pixel at (x, y) as 0x00RRGGBB, checking that it is opaque.
std::uint32_t pixel(const CanvasPicture& picture, int x, int y) {
    // Four bytes per pixel, rows from the top: in a picture 60 wide, (30, 20) starts at (20 * 60 +
    // 30) * 4 = 4920. The cast comes first so that the product is computed in size_t.
    const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 4;
    // A fatal assertion cannot be used in a function that returns a value, so a wrong alpha is
    // recorded and the colour is still returned.
    EXPECT_EQ(picture.rgba[at + 3], 0xFF) << "at " << x << "," << y;
    return (std::uint32_t{picture.rgba[at]} << 16) | (std::uint32_t{picture.rgba[at + 1]} << 8) |
           picture.rgba[at + 2];
}

// The layer keeps only a pointer, so the buffer must outlive it; a temporary passed here would
// dangle. Frame and pixels coincide, in the same coordinates as the origin given to
// compose_canvas.
CanvasLayer plain_layer(const PixelBuffer& pixels, int left, int top) {
    CanvasLayer layer;
    layer.pixels = &pixels;
    layer.pixels_origin = POINT{left, top};
    layer.frame = make_rect(left, top, pixels.width, pixels.height);
    return layer;
}

TEST(CanvasCompositor, LaterLayersCoverEarlierOnesAndTheDesktopShowsElsewhere) {
    const PixelBuffer below = filled(40, 30, 0x112233);
    const PixelBuffer above = filled(20, 20, 0xA0B0C0);
    CanvasPicture picture;
    // With the origin at (100, 100), the first layer covers 0 to 39 by 0 to 29 on the canvas and
    // the second 30 to 49 by 20 to 39. They overlap from (30, 20) to (39, 29).
    compose_canvas({plain_layer(below, 100, 100), plain_layer(above, 130, 120)}, POINT{100, 100}, 60, 50,
                   picture);
    ASSERT_EQ(picture.width, 60);
    ASSERT_EQ(picture.height, 50);
    // The sizes are asserted first because pixel() indexes the bytes without a check of its own.
    ASSERT_EQ(picture.rgba.size(), 60u * 50u * 4u);
    struct Case {
        int x, y;
        std::uint32_t expected;
    } cases[] = {
        {0, 0, 0x112233},
        {29, 19, 0x112233},
        {30, 20, 0xA0B0C0},
        {39, 29, 0xA0B0C0},
        {49, 39, 0xA0B0C0},
        {50, 39, canvas_desktop_colour},
        {40, 10, canvas_desktop_colour},
        {10, 30, canvas_desktop_colour},
        {59, 49, canvas_desktop_colour},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pixel(picture, c.x, c.y), c.expected) << c.x << "," << c.y;
    }
    // The other order: the first layer ends below.
    compose_canvas({plain_layer(above, 130, 120), plain_layer(below, 100, 100)}, POINT{100, 100}, 60, 50,
                   picture);
    // (35, 25) lies in the overlap. The picture is reused, so the colour from the first
    // composition must also have been replaced.
    EXPECT_EQ(pixel(picture, 35, 25), 0x112233u);
}

TEST(CanvasCompositor, PixelsLandAtTheirPlaceAndStayInsideFrameAndCanvas) {
    PixelBuffer pixels;
    pixels.resize(30, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            // Each pixel stores its own position, y in the second byte and x in the lowest, so a
            // colour read from the canvas tells which source pixel landed there.
            pixels.at(x, y) = static_cast<std::uint32_t>(y << 8 | x);
        }
    }
    // Half of the window lies left of and above the canvas; its frame is
    // narrower than its pixels.
    CanvasLayer layer = plain_layer(pixels, -15, -10);
    // The frame ends at canvas x -15 + 25 = 10 and y -10 + 30 = 20, while the pixels would reach
    // on to x 15.
    layer.frame = make_rect(-15, -10, 25, 30);
    CanvasPicture picture;
    compose_canvas({layer}, POINT{0, 0}, 20, 25, picture);
    // The canvas corner shows source pixel (15, 10), as the window starts 15 to the left and 10
    // above.
    EXPECT_EQ(pixel(picture, 0, 0), static_cast<std::uint32_t>(10 << 8 | 15));
    EXPECT_EQ(pixel(picture, 9, 19), static_cast<std::uint32_t>(29 << 8 | 24));
    // Source column 25 exists for this place; only the frame keeps it out.
    EXPECT_EQ(pixel(picture, 10, 0), canvas_desktop_colour) << "beyond the frame";
    EXPECT_EQ(pixel(picture, 0, 20), canvas_desktop_colour) << "below the pixels";
}

TEST(CanvasCompositor, BytesAreRedGreenBlueOpaque) {
    // Three different bytes reveal any swap: copied straight from a little-endian 0x00RRGGBB
    // value, the first byte would be 0x56.
    const PixelBuffer pixels = filled(1, 1, 0x123456);
    CanvasPicture picture;
    compose_canvas({plain_layer(pixels, 0, 0)}, POINT{0, 0}, 1, 1, picture);
    ASSERT_EQ(picture.rgba.size(), 4u);
    EXPECT_EQ(picture.rgba[0], 0x12);
    EXPECT_EQ(picture.rgba[1], 0x34);
    EXPECT_EQ(picture.rgba[2], 0x56);
    EXPECT_EQ(picture.rgba[3], 0xFF);
}

TEST(CanvasCompositor, CaptionedWindowsGetFrameCaptionBarTitleAndCloseBox) {
    // A dialog frame of 3 and a caption of 19 around a 100 x 50 client area.
    const PixelBuffer client = filled(100, 50, 0x00FF00);
    CanvasLayer layer;
    layer.pixels = &client;
    // The frame is 3 + 100 + 3 = 106 wide and 3 + 19 + 50 + 3 = 75 high.
    layer.frame = make_rect(10, 10, 106, 75);
    layer.border = 3;
    layer.caption = 19;
    // The client area starts at 10 + 3 = 13 across and 10 + 3 + 19 = 32 down, so its last pixel is
    // (112, 81). These numbers must change together with the frame, border and caption.
    layer.pixels_origin = POINT{13, 32};
    layer.close_box = true;
    layer.title = "Accueil";
    for (bool active : {true, false}) {
        layer.active = active;
        CanvasPicture picture;
        compose_canvas({layer}, POINT{0, 0}, 130, 100, picture);
        const std::uint32_t bar = active ? canvas_active_caption : canvas_inactive_caption;
        EXPECT_EQ(pixel(picture, 20, 20), bar);
        EXPECT_EQ(pixel(picture, 14, 14), bar) << "the bar starts inside the frame";
        EXPECT_EQ(pixel(picture, 11, 40), canvas_frame_face) << "the frame's left side";
        EXPECT_EQ(pixel(picture, 10, 40), canvas_frame_light) << "the frame's outer edge";
        EXPECT_EQ(pixel(picture, 115, 40), canvas_frame_shadow) << "the frame's shadowed edge";
        EXPECT_EQ(pixel(picture, 13, 32), 0x00FF00u) << "the client area's corner";
        EXPECT_EQ(pixel(picture, 112, 81), 0x00FF00u);
        EXPECT_EQ(pixel(picture, 113, 40), canvas_frame_face) << "right of the client area";
        EXPECT_EQ(pixel(picture, 5, 5), canvas_desktop_colour);
        // The box is worked out from the layer without the canvas origin; it can be used as a
        // canvas position here because that origin is (0, 0).
        const RECT box = close_box_of(layer);
        EXPECT_FALSE(is_empty(box));
        // Right and bottom are exclusive, so 113 and 32 still keep the box within the caption bar.
        EXPECT_LE(box.right, 113);
        EXPECT_GE(box.top, 13);
        EXPECT_LE(box.bottom, 32);
        // One pixel in from the corner, to step past the box's edge.
        EXPECT_EQ(pixel(picture, box.left + 1, box.top + 1), canvas_frame_face) << "the close box's face";
        // Asserted because the next line takes a reference to the first title.
        ASSERT_EQ(picture.titles.size(), 1u);
        const CanvasTitle& title = picture.titles[0];
        EXPECT_EQ(title.text, "Accueil");
        EXPECT_EQ(title.active, active);
        EXPECT_GE(title.place.left, 13);
        EXPECT_LE(title.place.right, box.left) << "the title stops before the close box";
        EXPECT_GE(title.place.top, 13);
        EXPECT_LE(title.place.bottom, 32);
    }
}

// The canvas origin equals the frame's corner, so a title left in the layer's own coordinates
// would start at 200 or more across and 100 or more down, and fail both limits. No pixels are set:
// frame and caption alone must yield the title.
TEST(CanvasCompositor, TitlesComeOutOfTheCanvasOrigin) {
    CanvasLayer layer;
    layer.frame = make_rect(200, 100, 120, 40);
    layer.border = 3;
    layer.caption = 19;
    layer.title = "Sorvane";
    CanvasPicture picture;
    compose_canvas({layer}, POINT{200, 100}, 120, 40, picture);
    ASSERT_EQ(picture.titles.size(), 1u);
    EXPECT_LT(picture.titles[0].place.left, 20);
    EXPECT_LT(picture.titles[0].place.top, 10);
    EXPECT_TRUE(is_empty(close_box_of(layer))) << "no close box without a system menu";
}

} // namespace
