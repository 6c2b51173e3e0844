/*
 * Turns the counts of one statistics slot into the lines that the dialog shows. The win share is
 * worked out twice, as a whole number that picks a comment and as a decimal that is printed, so
 * the two can round differently. Both paths treat a slot without losses separately, which also
 * keeps an unused slot from dividing by zero.
 */
#include "statistics_texts.h"

#include "cp1252_literal.h"

#include <cstdio>

namespace {

// Being consteval, the conversion is done while compiling, and the table holds finished bytes.
template <std::size_t N>
consteval std::array<char, 36> comment(const char8_t (&utf8)[N]) {
    return cp1252_field<36>(utf8);
}

constexpr auto played_format = cp1252(u8"Parties jouées:\t %i");
constexpr auto won_format = cp1252(u8"Parties gagnées:\t %i");
constexpr auto lost_format = cp1252(u8"Parties perdues:\t %i");

} // namespace

// The rows must cover 0 to 99 without a gap, and the first and last must stay in place:
// win_share_comment() also picks those two by position.
const std::array<WinShareComment, win_share_comment_count> win_share_comments = {{
    {0, 0, comment(u8"Vraiment nul!")},
    {1, 5, comment(u8"Tu ne sait pas jouer?")},
    {6, 10, comment(u8"Argh... Trop déçu!")},
    {11, 15, comment(u8"Hm... Ca s'améliore pas!")},
    {16, 20, comment(u8"Non. Ce n'est pas bon.")},
    {21, 25, comment(u8"Bof. Très médiocre.")},
    {26, 30, comment(u8"Décevant...")},
    {31, 35, comment(u8"A la limite. Ca va mieux!")},
    {36, 40, comment(u8"Ca commence à venir!?")},
    {41, 45, comment(u8"Continue à bosser!")},
    {46, 50, comment(u8"Moyen. Mais pas trop mal!")},
    {51, 55, comment(u8"Pas mal, mais ne t'arrête pas!")},
    {56, 60, comment(u8"Vas-y! Continue!")},
    {61, 65, comment(u8"De mieux en mieux!")},
    {66, 70, comment(u8"Chouette! Ca c'est beau!")},
    {71, 75, comment(u8"Hey! Molo avec l'ordi là!")},
    {76, 80, comment(u8"Très bien!")},
    {81, 85, comment(u8"Excellent!")},
    {86, 90, comment(u8"Vraiment superbe!")},
    {91, 95, comment(u8"Cherche toi un autre adversaire!")},
    {96, 99, comment(u8"Ca c'est ben la mort qui tue!")},
}};

const char* win_share_comment(std::uint16_t won, std::uint16_t lost) {
    // Without a loss the share is 0 or 100, past the last row.
    if (lost == 0) {
        return won == 0 ? win_share_comments.front().text.data() : win_share_comments.back().text.data();
    }
    // The counts are promoted to int, so neither the sum nor 100 * 65535 overflows. The division
    // drops the fraction: 3 won and 1 lost give 300 / 4 = 75, the row 71 to 75. At least one loss
    // keeps the share below 100.
    const int share = 100 * won / (won + lost);
    for (const WinShareComment& row : win_share_comments) {
        if (share >= row.lowest && share <= row.highest) {
            return row.text.data();
        }
    }
    return win_share_comments.back().text.data(); // unreachable: the rows cover 0 to 99
}

void format_played_text(char* buffer, std::size_t size, std::uint16_t played) {
    std::snprintf(buffer, size, played_format.data(), static_cast<int>(played));
}

void format_won_text(char* buffer, std::size_t size, std::uint16_t won) {
    std::snprintf(buffer, size, won_format.data(), static_cast<int>(won));
}

void format_lost_text(char* buffer, std::size_t size, std::uint16_t lost) {
    std::snprintf(buffer, size, lost_format.data(), static_cast<int>(lost));
}

// Two decimals are rounded, not cut: 2 won and 1 lost print 66.67%, while the comment is chosen
// with 66.
void format_share_text(char* buffer, std::size_t size, std::uint16_t won, std::uint16_t lost) {
    if (lost != 0) {
        std::snprintf(buffer, size, "Moyennant:\t\t %2.2f%%", 100.0 * won / (won + lost));
    } else if (won == 0) {
        std::snprintf(buffer, size, "Moyennant:\t\t 0.00%%");
    } else {
        std::snprintf(buffer, size, "Moyennant:\t\t 100.00%%");
    }
}

// Slots count from 0 but sections from 1, so slot 58 is shown as section 59.
void format_mode_text(char* buffer, std::size_t size, std::int32_t players, int slot) {
    std::snprintf(buffer, size, "%i joueurs (section %i)", static_cast<int>(players), slot + 1);
}
