#pragma once
// Scrolls the typed code out of sight and brings the cursor back to the top
// left corner of the console, where the guessing starts.
void hide_secret_code();

// Number of line breaks that push the typed code off the screen.
inline constexpr int hiding_line_breaks = 333;
