// The game's pictures loaded from its resource script and drawn through the
// layer the way the board picture draws them.
#include <windows.h>

#include "picture_table.h"
#include "resource.h"
#include "win32_layer/headless.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A token is drawn in a 30 x 30 cell at this offset, 20 x 20.
constexpr int cell_size = 30;
// A 20-wide token drawn here covers 6 to 25, so a 30-wide cell keeps 6 untouched pixels at the
// left and top and 4 at the right and bottom.
constexpr int token_offset = 6;

// Fixture that draws on memory surfaces and reads the result back with GetPixel. The tests fill a
// surface with a known ground colour, transfer a picture onto it, and compare single pixels with
// that ground.
class PictureDrawing : public ::testing::Test {
  protected:
    // Runs before each test body, so the layer is started before the body makes its first drawing
    // call.
    void SetUp() override { win32_layer::headless::start(); }

    // A memory surface of width x height filled with `colour`.
    HDC surface(int width, int height, COLORREF colour) {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
        SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(colour);
        // FillRect leaves out the right and bottom edges, so this rectangle covers exactly the
        // pixels 0 to width - 1 and 0 to height - 1.
        RECT all = {0, 0, width, height};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        return dc;
    }

    // Loads a bitmap scaled to width x height and transfers it to (x, y) of
    // `target` with `operation`, as the board picture does.
    void transfer(HDC target, int id, int x, int y, int width, int height, DWORD operation) {
        // The scaling happens while loading, so the BitBlt below can copy pixel for pixel: a 16 x
        // 16 token asked for at 20 x 20 arrives as a 20 x 20 bitmap.
        auto bitmap =
            static_cast<HBITMAP>(LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_BITMAP, width, height, 0));
        // A failed ASSERT leaves only this function, so the calling test goes on with nothing
        // drawn. It also requires the function to return void.
        ASSERT_NE(bitmap, nullptr) << id;
        HDC source = CreateCompatibleDC(nullptr);
        SelectObject(source, bitmap);
        BitBlt(target, x, y, width, height, source, 0, 0, operation);
        // The context goes first, because a bitmap cannot be deleted while it is still selected
        // into one.
        DeleteDC(source);
        DeleteObject(bitmap);
    }

    HINSTANCE instance = GetModuleHandleA(nullptr);
};

// Rebuilds each cell pixel by pixel from its parts: where the mask is black the cell must show the
// token as it looks when copied alone, and elsewhere its own ground colour.
TEST_F(PictureDrawing, TokenLeavesTheCellsColourAroundItsDisc) {
    struct Ground {
        const char* name;
        COLORREF colour;
    };
    const Ground grounds[] = {
        {"background, top half", RGB(14, 24, 84)},
        {"background, bottom half", RGB(22, 40, 110)},
        {"sky (player 1's line)", RGB(0, 160, 255)},
        {"gold (player 2's line)", RGB(255, 210, 0)},
        {"green (empty cell of the line)", RGB(128, 255, 128)},
        {"magenta", RGB(255, 0, 255)},
    };
    const int size = token_drawn_size;
    // The mask and each token at the drawn size, to read what is expected.
    HDC mask = surface(size, size, RGB(1, 2, 3));
    transfer(mask, token_mask_picture.id, 0, 0, size, size, SRCCOPY);
    for (const TokenPicture& token : token_pictures) {
        HDC alone = surface(size, size, RGB(1, 2, 3));
        transfer(alone, token.id, 0, 0, size, size, SRCCOPY);
        for (const Ground& ground : grounds) {
            HDC cell = surface(cell_size, cell_size, ground.colour);
            // The order matters. The AND clears the disc to black and keeps the ground under the
            // mask's white; the OR then puts the token into the cleared disc and adds nothing
            // where the token is black. With the OR first, the AND would wipe the token out again.
            transfer(cell, token_mask_picture.id, token_offset, token_offset, size, size, SRCAND);
            transfer(cell, token.id, token_offset, token_offset, size, size, SRCPAINT);
            int covered = 0;
            for (int y = 0; y < cell_size; ++y) {
                for (int x = 0; x < cell_size; ++x) {
                    // Position inside the picture. Cell column 5 gives -1 and column 26 gives 20,
                    // both just outside a picture 20 wide.
                    int u = x - token_offset, v = y - token_offset;
                    bool in_picture = u >= 0 && v >= 0 && u < size && v < size;
                    // The mask is read only for positions inside it, since GetPixel has no real
                    // colour to return outside its surface.
                    bool on_token = in_picture && GetPixel(mask, u, v) == RGB(0, 0, 0);
                    COLORREF expected = on_token ? GetPixel(alone, u, v) : ground.colour;
                    covered += on_token;
                    // An ASSERT stops at the first wrong pixel, where an EXPECT could print up to
                    // 900 messages for one cell.
                    ASSERT_EQ(GetPixel(cell, x, y), expected)
                        << token.file << " on " << ground.name << " at " << x << "," << y
                        << (on_token ? " (token)" : " (cell)");
                }
            }
            // Without this, a mask with no black at all would pass the loop above, as each pixel
            // would then be expected to show the ground. More than 200 of the 400 pixels must
            // belong to the token.
            EXPECT_GT(covered, size * size / 2) << token.file;
            DeleteDC(cell);
        }
        DeleteDC(alone);
    }
    DeleteDC(mask);
}

TEST_F(PictureDrawing, PortraitsLoadAtTheSizeTheyAreDrawnAt) {
    for (const PortraitPicture& p : portrait_pictures) {
        // Relies on the portraits' ids following each other in character order from the first one.
        const int id = IDB_CHARACTER_FIRST + p.character;
        struct Request {
            int width, height;
            int expected_width, expected_height;
        };
        // With no size flag, a request of 0 x 0 gives the bitmap's own size. Character 10 must
        // therefore come back as 23 x 68 for the first request and as 46 x 136 for the second.
        const Request requests[] = {{p.drawn_width, p.drawn_height, p.drawn_width, p.drawn_height},
                                    {0, 0, p.width, p.height}};
        for (const Request& r : requests) {
            auto bitmap = static_cast<HBITMAP>(
                LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_BITMAP, r.width, r.height, 0));
            ASSERT_NE(bitmap, nullptr) << p.file;
            BITMAP info;
            // GetObjectA returns the number of bytes it stored, so this makes sure that the whole
            // structure is filled before its fields are read.
            ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
            EXPECT_EQ(info.bmWidth, r.expected_width) << p.file << " asked at " << r.width << "x" << r.height;
            EXPECT_EQ(info.bmHeight, r.expected_height)
                << p.file << " asked at " << r.width << "x" << r.height;
            DeleteObject(bitmap);
        }
        // Drawn by a plain copy at its drawn size, it fills exactly that area.
        const COLORREF ground = RGB(255, 0, 255);
        // Leaves a border one pixel wide: a portrait 31 wide covers columns 1 to 31 of a frame
        // whose columns run from 0 to 32.
        HDC frame = surface(p.drawn_width + 2, p.drawn_height + 2, ground);
        transfer(frame, id, 1, 1, p.drawn_width, p.drawn_height, SRCCOPY);
        EXPECT_EQ(GetPixel(frame, 0, 0), ground) << p.file;
        EXPECT_EQ(GetPixel(frame, p.drawn_width + 1, p.drawn_height + 1), ground) << p.file;
        // These two corners show that the copy reaches both ends of its area. They need portraits
        // whose own corner pixels are not magenta.
        EXPECT_NE(GetPixel(frame, 1, 1), ground) << p.file;
        EXPECT_NE(GetPixel(frame, p.drawn_width, p.drawn_height), ground) << p.file;
        DeleteDC(frame);
    }
}

TEST_F(PictureDrawing, IconsShowTheirPictureAndLetTheCornersThrough) {
    struct Case {
        int id;
        int size;
        bool corner_transparent;
    };
    const Case cases[] = {
        {IDI_SORVANE, 32, true},
        {IDI_SORVANE, 16, true},
        {IDI_SMALL, 16, true},
        {IDI_DISCREET, 16, false}, // a plain window, square
    };
    const COLORREF ground = RGB(255, 0, 255);
    for (const Case& c : cases) {
        // LoadIconA hands out a shared icon, which must not be destroyed here. The size wanted is
        // given to DrawIconEx instead.
        HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(c.id));
        ASSERT_NE(icon, nullptr) << c.id;
        HDC dc = surface(c.size, c.size, ground);
        // DI_NORMAL applies the icon's mask together with its image, and the null brush makes it
        // draw straight onto the surface, so the ground can show through.
        ASSERT_TRUE(DrawIconEx(dc, 0, 0, icon, c.size, c.size, 0, nullptr, DI_NORMAL));
        // Checks both directions: a transparent corner must keep the ground, and the square icon
        // must cover it.
        EXPECT_EQ(GetPixel(dc, 0, 0) == ground, c.corner_transparent) << c.id << " at " << c.size;
        EXPECT_NE(GetPixel(dc, c.size / 2, c.size / 2), ground) << c.id << " at " << c.size;
        DeleteDC(dc);
    }
}

} // namespace
