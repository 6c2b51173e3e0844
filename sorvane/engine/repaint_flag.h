#pragma once
// The paint handling's request for one more repaint.
#include <cstdint>

// 1 asks the paint handling to invalidate the window once more after the
// current paint; it clears the flag itself. Initially 0.
extern std::int32_t repaint_again;
