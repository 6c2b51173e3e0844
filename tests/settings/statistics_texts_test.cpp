/*
 * Checks the French texts built from a player's counts, from the comment chosen by the share of
 * wins to the formatted lines. The comment table is first tested for gaps and overlaps, then
 * win_share_comment is tried at the edges of its rows, and the formatting functions are given
 * ordinary counts, the 16-bit maximum and a short buffer.
 */
#include "statistics_texts.h"

#include <gtest/gtest.h>

#include <string>

TEST(StatisticsTexts, CommentRowsCoverEveryShareOnce) {
    // Holds the lowest share no row has covered yet, so a gap or an overlap between neighbouring
    // rows fails at the row where it starts.
    int next = 0;
    for (const WinShareComment& row : win_share_comments) {
        EXPECT_EQ(row.lowest, next);
        EXPECT_GE(row.highest, row.lowest);
        next = row.highest + 1;
    }
    // The rows end at 99, so a share of 100, as with 3 won and 0 lost, lies beyond them and must
    // still get a comment.
    EXPECT_EQ(next, 100);
}

TEST(StatisticsTexts, CommentAtTheBoundsOfItsRows) {
    struct Case {
        int won, lost;
        std::string comment;
    };
    // The share is cut to a whole percent, not rounded: 2 won of 3 is 66.67 and counts as 66, and
    // 65535 of 65536 stays at 99.
    const Case cases[] = {
        {0, 0, "Vraiment nul!"},
        {3, 0, "Ca c'est ben la mort qui tue!"},
        {0, 4, "Vraiment nul!"},
        {1, 99, "Tu ne sait pas jouer?"},    // 1
        {1, 19, "Tu ne sait pas jouer?"},    // 5
        {1, 15, "Argh... Trop d\xE9\xE7u!"}, // 6
        {1, 9, "Argh... Trop d\xE9\xE7u!"},  // 10
        {2, 9, "Non. Ce n'est pas bon."},    // 18
        {1, 3,
         "Bof. Tr\xE8s m\xE9"
         "diocre."},                                   // 25
        {1, 1, "Moyen. Mais pas trop mal!"},           // 50
        {51, 49, "Pas mal, mais ne t'arr\xEAte pas!"}, // 51
        {2, 1, "Chouette! Ca c'est beau!"},            // 66
        {3, 1, "Hey! Molo avec l'ordi l\xE0!"},        // 75
        {19, 1, "Cherche toi un autre adversaire!"},   // 95
        {24, 1, "Ca c'est ben la mort qui tue!"},      // 96
        {99, 1, "Ca c'est ben la mort qui tue!"},      // 99
        {65535, 1, "Ca c'est ben la mort qui tue!"},   // 99, counters at their top
        {1, 65535, "Vraiment nul!"},                   // 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.won) + " won, " + std::to_string(c.lost) + " lost");
        EXPECT_EQ(win_share_comment(static_cast<std::uint16_t>(c.won), static_cast<std::uint16_t>(c.lost)),
                  c.comment);
    }
}

TEST(StatisticsTexts, ShareOfWins) {
    struct Case {
        int won, lost;
        std::string text;
    };
    // Here the share is rounded to two decimals, so 2 of 3 gives 66.67. No games at all gives 0.00
    // instead of a division by zero.
    const Case cases[] = {
        {1, 2, "Moyennant:\t\t 33.33%"}, {2, 1, "Moyennant:\t\t 66.67%"},    {0, 0, "Moyennant:\t\t 0.00%"},
        {0, 4, "Moyennant:\t\t 0.00%"},  {3, 0, "Moyennant:\t\t 100.00%"},   {99, 1, "Moyennant:\t\t 99.00%"},
        {1, 19, "Moyennant:\t\t 5.00%"}, {1, 65535, "Moyennant:\t\t 0.00%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.won) + " won, " + std::to_string(c.lost) + " lost");
        char buffer[100];
        format_share_text(buffer, sizeof buffer, static_cast<std::uint16_t>(c.won),
                          static_cast<std::uint16_t>(c.lost));
        EXPECT_EQ(std::string(buffer), c.text);
    }
}

TEST(StatisticsTexts, CountsAndModeLine) {
    char buffer[100];
    format_played_text(buffer, sizeof buffer, 65535);
    EXPECT_EQ(std::string(buffer), "Parties jou\xE9"
                                   "es:\t 65535");
    format_won_text(buffer, sizeof buffer, 0);
    EXPECT_EQ(std::string(buffer), "Parties gagn\xE9"
                                   "es:\t 0");
    format_lost_text(buffer, sizeof buffer, 12);
    EXPECT_EQ(std::string(buffer), "Parties perdues:\t 12");
    // The slot passed in counts from 0 and the section shown from 1, so slot 9 reads as section
    // 10.
    format_mode_text(buffer, sizeof buffer, 1, 9);
    EXPECT_EQ(std::string(buffer), "1 joueurs (section 10)");
    format_mode_text(buffer, sizeof buffer, 2, 58);
    EXPECT_EQ(std::string(buffer), "2 joueurs (section 59)");
}

TEST(StatisticsTexts, ATooSmallBufferIsCutNotOverrun) {
    // The function is told of 6 bytes out of 8: five characters and the terminator fit, and the
    // last byte is a sentinel that shows a write past the end.
    char buffer[8];
    buffer[7] = 'x';
    format_share_text(buffer, 6, 1, 2);
    EXPECT_EQ(std::string(buffer), "Moyen");
    EXPECT_EQ(buffer[7], 'x');
}
