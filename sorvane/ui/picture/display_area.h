#pragma once
// The arithmetic of the display geometry, free of any window: the reference
// size taken from a client area, and the area of the client on which the
// picture is shown.
#include <cstdint>

struct DisplayArea {
    std::int32_t width;
    std::int32_t height;
    std::int32_t x; // offset of the area's top-left corner in the client area
    std::int32_t y;
};

// A client extent taken as a reference extent. The off-screen surfaces are
// surface_extent pixels wide and high, so a larger client (a maximised window
// while the size is measured) is clamped to them: nothing is composed or read
// outside a surface, and the picture is stretched like any other.
std::int32_t reference_extent(std::int32_t client_extent, std::int32_t surface_extent);

// The area of a client_width x client_height client on which a picture of
// reference_width x reference_height units is shown. With keep_square the
// picture keeps its proportions between margins: the width is fitted with a
// single-precision ratio and a +1, the height with a double-precision ratio,
// both truncated. Zero extents anywhere never divide by zero: they compare as
// the floating-point quotients would (infinite, or unordered for 0 / 0).
DisplayArea fit_display_area(std::int32_t client_width, std::int32_t client_height,
                             std::int32_t reference_width, std::int32_t reference_height, bool keep_square);
