#pragma once
// The texts of the statistics dialog, computed from one statistics slot. Pure
// logic: no window is needed to call it.
#include <array>
#include <cstddef>
#include <cstdint>

// One row of the comments on the share of wins p (whole percent, rounded
// down): the comment of the row whose inclusive range holds p.
struct WinShareComment {
    int lowest;
    int highest;
    std::array<char, 36> text; // code page 1252, zero-terminated
};
inline constexpr std::size_t win_share_comment_count = 21;
extern const std::array<WinShareComment, win_share_comment_count> win_share_comments;

// The comment on `won` games won and `lost` games lost.
const char* win_share_comment(std::uint16_t won, std::uint16_t lost);

// Each writes its line into `buffer` (at most `size` bytes, zero-terminated).
void format_played_text(char* buffer, std::size_t size, std::uint16_t played);
void format_won_text(char* buffer, std::size_t size, std::uint16_t won);
void format_lost_text(char* buffer, std::size_t size, std::uint16_t lost);
void format_share_text(char* buffer, std::size_t size, std::uint16_t won, std::uint16_t lost);
// "2 joueurs (section 59)": the mode and the slot shown to the player (slot + 1).
void format_mode_text(char* buffer, std::size_t size, std::int32_t players, int slot);
