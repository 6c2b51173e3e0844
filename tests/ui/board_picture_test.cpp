// Frames composed on frame_surface, read back pixel by pixel: the grid, the
// texts at their positions and colours, tokens and marked cells, and the two
// rules that change the game while a frame is composed.
#include "picture_test_support.h"

#include "board.h"
#include "board_picture.h"
#include "picture_table.h"
#include "engine_bridge.h"
#include "engine_moves.h"
#include "game_lifecycle.h"
#include "repaint_flag.h"
#include "roster.h"
#include "settings.h"
#include "window_state.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Texts as the picture shows them, in code page 1252.
const std::string normal_text = "Normal";
std::string title(int player) {
    return "Sorvane 4 v5.5 - Joueur " + std::to_string(player);
}
std::string won(const std::string& name) {
    return name + " a gagn\xE9!";
}
std::string thinking(const std::string& name) {
    // The literal is broken after each \xE9 because f and c are hexadecimal digits, which the
    // compiler would otherwise take into the escape.
    return name + " r\xE9"
                  "fl\xE9"
                  "chit...";
}

// Rows of a board of size 8 (7 x 7), top row first: 'x' player 1, 'o'
// player 2, 'X'/'O' their marked cells, '-' a marked empty cell, '.' empty.
using Rows = std::array<const char*, 7>;

// Fills mat from the drawn rows. mat is indexed column first and counts from 1, with row 1 at the
// top, so the character at rows[6][0] goes to mat[1][7]. A marked cell holds its plain value plus
// 16: 17 for player 1, 18 for player 2, 16 for an empty cell.
void put_board(const Rows& rows) {
    // Clears the border cells around the grid as well, so nothing from an earlier board, marks
    // included, is left when a test calls this in a loop.
    std::memset(mat, 0, sizeof mat);
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            const char cell = rows[r][c];
            std::uint8_t value = 0;
            switch (cell) {
            case 'x':
                value = 1;
                break;
            case 'o':
                value = 2;
                break;
            case 'X':
                value = 17;
                break;
            case 'O':
                value = 18;
                break;
            case '-':
                value = 16;
                break;
            default:
                break;
            }
            mat[c + 1][r + 1] = value;
        }
    }
}

class BoardPicture : public PictureTest {};

} // namespace

TEST_F(BoardPicture, FreshBoardOfSizeEight) {
    level = 1;
    compose_frame();

    // Grid lines at 30, 60, ..., 240, each ending just before its end point.
    for (int i = 1; i <= 8; ++i) {
        // Cell (c, r) lies between the lines at 30c and 30(c + 1), which is why the first line is
        // at 30 and eight lines enclose seven cells.
        const int line = 30 * i;
        EXPECT_EQ(pixel(line, 45), grid_colour) << "vertical line " << line;
        EXPECT_EQ(pixel(line, 239), grid_colour) << "vertical line " << line << " bottom end";
        EXPECT_EQ(pixel(45, line), grid_colour) << "horizontal line " << line;
        EXPECT_EQ(pixel(239, line), grid_colour) << "horizontal line " << line << " right end";
    }
    EXPECT_NE(pixel(240, 240), grid_colour) << "the corner where both last lines stop";
    EXPECT_NE(pixel(29, 30), grid_colour) << "left of the grid";
    EXPECT_NE(pixel(30, 29), grid_colour) << "above the grid";
    // The background has one colour behind the upper rows and another behind the lower ones, so a
    // check of an empty cell must choose its expected colour by row.
    EXPECT_EQ(cell_centre(4, 4), background_top) << "cell (4, 4) centre";
    EXPECT_EQ(cell_centre(4, 6), background_bottom) << "cell (4, 6) centre";

    // The top pixel row is black, the background starts under it.
    EXPECT_EQ(pixel(0, 0), black);
    EXPECT_EQ(pixel(292, 0), black);
    EXPECT_EQ(pixel(0, 1), background_top);
    EXPECT_EQ(pixel(292, 272), background_bottom);

    // The status line starts 8 pixels under the last grid line: 30 * 8 + 8 = 248.
    EXPECT_TRUE(text_at(normal_text, status_colour, 0, 248));
    EXPECT_TRUE(text_at(title(1), title_colour, 60, 0));
    // The right and bottom bounds of count are exclusive, so 293 and 273 take in the frame's last
    // pixel at (292, 272).
    EXPECT_EQ(count(challenge_colour, 200, 248, 293, 273), 0) << "no challenge";

    // Character 0's picture at (250, 120), 31 x 30.
    const COLORREF portrait = character_picture_colour(0);
    // The picture's corner follows from the board size: 30 * 8 + 10 = 250 and 15 * 8 = 120. With
    // 31 x 30 pixels its last one is at (280, 149).
    EXPECT_EQ(pixel(250, 120), portrait) << "picture's top-left corner";
    EXPECT_EQ(pixel(280, 149), portrait) << "picture's bottom-right corner";
    EXPECT_NE(pixel(281, 149), portrait) << "right of the picture";
    EXPECT_NE(pixel(280, 150), portrait) << "under the picture";
    EXPECT_NE(pixel(249, 120), portrait) << "left of the picture";
}

TEST_F(BoardPicture, ChallengeUnderTheGridsRightEdge) {
    challenge = 1;
    compose_frame();
    EXPECT_TRUE(text_at("Challenge", challenge_colour, 231, 248));
}

// For one player the waiting text comes before the result, and the result before the level name.
// Two players get the result or the statistics number, which is level + 1, so level 2 shows 3.
TEST_F(BoardPicture, StatusLineTakesTheFirstCaseThatApplies) {
    struct Case {
        const char* name;
        std::int32_t players, level, result, phase, ai, engine_turn, character;
        std::string expected; // empty: no status text at all
    };
    std::strcpy(player_name, "Amandine");
    // The computer's name follows character, not ai_number: AI 3 with character 7 shows Pitou.
    // Turn phase 2 means waiting for the computer, except with AI 10, where engine_human_turn
    // equal to 0 decides instead.
    const std::vector<Case> cases = {
        {"one player, easy", 1, 0, 0, 1, 0, 1, 0, "Facile"},
        {"one player, normal", 1, 1, 0, 1, 0, 1, 0, "Normal"},
        {"one player, hard", 1, 2, 0, 1, 0, 1, 0, "Dur"},
        {"one player, a level past the names", 1, 3, 0, 1, 0, 1, 0, ""},
        {"one player, a negative level", 1, -1, 0, 1, 0, 1, 0, ""},
        {"two players, hard", 2, 2, 0, 1, 0, 1, 0,
         "Stats n\xB0"
         "3"},
        {"two players, easy", 2, 0, 0, 1, 0, 1, 0,
         "Stats n\xB0"
         "1"},
        {"the computer answers", 1, 1, 0, 2, 3, 1, 7, thinking("Pitou")},
        {"the computer answers over a finished game", 1, 1, 2, 2, 3, 1, 7, thinking("Pitou")},
        {"the engine is to move", 1, 1, 0, 1, 10, 0, 10, thinking("Nini")},
        {"a pending follow-up does not make the engine think", 1, 1, 0, 2, 10, 1, 10, "Normal"},
        {"the engine's turn means nothing to other characters", 1, 1, 0, 1, 3, 0, 3, "Normal"},
        {"two players never wait for the computer", 2, 1, 0, 2, 3, 1, 3,
         "Stats n\xB0"
         "2"},
        {"two players, player 1 won", 2, 1, 1, 1, 0, 1, 0, "Joueur 1 a gagn\xE9!"},
        {"two players, player 2 won", 2, 1, 2, 1, 0, 1, 0, "Joueur 2 a gagn\xE9!"},
        {"two players, no winner", 2, 1, 3, 1, 0, 1, 0, "Aucun gagnant!"},
        {"one player, the human won", 1, 1, 1, 1, 4, 1, 4, won("Amandine")},
        {"one player, the computer won", 1, 1, 2, 1, 4, 1, 4, won("Super Bidou")},
        {"one player, no winner", 1, 1, 3, 1, 4, 1, 4, "Aucun gagnant!"},
        {"a character outside the roster has no name", 1, 1, 2, 1, 4, 1, 14, won("")},
        {"a character outside the roster thinks without name", 1, 1, 0, 2, 4, 1, -1, thinking("")},
        {"a player count outside its values", 3, 1, 0, 1, 0, 1, 0, ""},
        {"a player count outside its values, after a win", 3, 1, 1, 1, 0, 1, 0, ""},
    };
    // Every setting in the table is written for each case, so no case depends on the one before
    // it. None uses AI 6, whose rule could change game_result while the frame is composed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player_count = c.players;
        level = c.level;
        game_result = c.result;
        turn_phase = c.phase;
        ai_number = c.ai;
        engine_human_turn = c.engine_turn;
        character = c.character;
        compose_frame();
        if (c.expected.empty()) {
            // A missing text is proved by finding no pixel of the status colour in the whole strip
            // under the grid, since there is no text to compare with.
            EXPECT_EQ(count(status_colour, 0, 248, 293, 273), 0);
        } else {
            EXPECT_TRUE(text_at(c.expected, status_colour, 0, 248));
        }
    }
}

TEST_F(BoardPicture, NameFillingItsWholeFieldStaysInside) {
    // The field is left without a terminator, so the text must be bounded by the size of the
    // field. Reading on to the next zero byte would add characters after the last W.
    std::memset(player_name, 'W', sizeof player_name);
    game_result = 1;
    compose_frame();
    EXPECT_TRUE(text_at(won(std::string(sizeof player_name, 'W')), status_colour, 0, 248));
}

TEST_F(BoardPicture, TokensAndMarkedCells) {
    // The two lower rows hold plain and marked tokens side by side, so that each fill colour can
    // be compared with an unmarked neighbour. The top row is then given values that put_board has
    // no character for.
    put_board({".......", ".......", ".......", ".......", "....-..", "X..O.o.", "xo.x.Oo"});
    mat[2][1] = 48; // the highest marked value: a marked empty cell
    mat[3][1] = 49; // past the marked values: nothing
    mat[4][1] = 3;  // no player: nothing
    compose_frame();

    const COLORREF human = token_picture_colour(155);
    const COLORREF computer = token_picture_colour(152);
    struct Point {
        const char* name;
        COLORREF seen, expected;
    };
    // The pixels are read while this array is built, so it has to stay after compose_frame. A
    // token's corner shows what lies behind it, which tells a masked picture from one copied as a
    // full square.
    const Point points[] = {
        {"cell (1, 7) centre: the human's token", cell_centre(1, 7), human},
        {"cell (1, 7) token corner: the background through the mask", token_corner(1, 7), background_bottom},
        {"cell (2, 7) centre: the computer's token", cell_centre(2, 7), computer},
        {"cell (3, 7) centre: empty", cell_centre(3, 7), background_bottom},
        {"cell (1, 6) fill: marked under player 1", cell_fill(1, 6), sky_colour},
        {"cell (1, 6) token corner: sky through the mask", token_corner(1, 6), sky_colour},
        {"cell (1, 6) centre: the human's token", cell_centre(1, 6), human},
        {"cell (4, 6) fill: marked under player 2", cell_fill(4, 6), gold_colour},
        {"cell (4, 6) centre: the computer's token", cell_centre(4, 6), computer},
        {"cell (6, 7) fill: marked under player 2", cell_fill(6, 7), gold_colour},
        {"cell (5, 5) centre: marked empty", cell_centre(5, 5), green_colour},
        {"cell (2, 1) centre: marked value 48", cell_centre(2, 1), green_colour},
        {"cell (3, 1) centre: value 49", cell_centre(3, 1), background_top},
        {"cell (4, 1) centre: value 3", cell_centre(4, 1), background_top},
        // The fill stays inside the grid lines: from (30c + 1, 30r + 1) to (30c + 29, 30r + 29).
        {"cell (5, 5) fill's top-left", pixel(151, 151), green_colour},
        {"cell (5, 5) fill's bottom-right", pixel(179, 179), green_colour},
        {"cell (5, 5) left line", pixel(150, 165), grid_colour},
        {"cell (5, 5) bottom line", pixel(165, 180), grid_colour},
    };
    for (const Point& p : points) {
        EXPECT_EQ(p.seen, p.expected) << p.name;
    }
    // The token picture covers (30c + 6, 30r + 6) to (30c + 25, 30r + 25).
    EXPECT_EQ(count(human, 30, 180, 60, 210), count(human, 36, 186, 56, 206)) << "cell (1, 6) token's square";
}

TEST_F(BoardPicture, TokenLooksFollowTheSettings) {
    struct Case {
        const char* name;
        std::int32_t pictures, custom, character, ai;
        int human_bitmap;    // 0: a green "X"
        int computer_bitmap; // 0: a red "O"; -1: nothing
    };
    // With custom colours on, the character chooses the computer's token, and character 12 also
    // changes the human's from 155 to 152. With them off, both return to 155 and 152 whatever the
    // character. AI 12 hides the computer's tokens when pictures are off, and a character outside
    // the roster leaves the computer without a token when colours are on.
    const Case cases[] = {
        {"pictures", 1, 1, 0, 0, 155, 152},
        {"letters", 0, 1, 0, 0, 0, 0},
        {"letters, the computer hidden by AI 12", 0, 1, 12, 12, 152, -1},
        {"character 12 lends the human its token, letters", 0, 1, 12, 3, 152, 0},
        {"character 12 lends the human its token, pictures", 1, 1, 12, 3, 152, 153},
        {"AI 12 hides nothing with pictures on", 1, 1, 5, 12, 155, 156},
        {"character colours off", 1, 0, 8, 8, 155, 152},
        {"a character outside the roster, colours on", 1, 1, 14, 0, 155, -1},
        {"a character outside the roster, colours off", 1, 0, 14, 0, 155, 152},
        {"a negative character, letters", 0, 1, -3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show_pictures = c.pictures;
        custom_colours = c.custom;
        character = c.character;
        ai_number = c.ai;
        // The board is put anew for each case with one token of each player side by side, the
        // human's in cell (1, 7) and the computer's in cell (2, 7).
        put_board({".......", ".......", ".......", ".......", ".......", ".......", "xo....."});
        compose_frame();
        if (c.human_bitmap != 0) {
            EXPECT_EQ(cell_centre(1, 7), token_picture_colour(c.human_bitmap)) << "cell (1, 7) centre";
        } else {
            // A letter starts 11 pixels right of its cell's left line and 7 under its top line: 30
            // * 1 + 11 = 41 and 30 * 7 + 7 = 217. The O one column further is at 71.
            EXPECT_TRUE(text_at("X", letter_x_colour, 41, 217));
        }
        if (c.computer_bitmap > 0) {
            EXPECT_EQ(cell_centre(2, 7), token_picture_colour(c.computer_bitmap)) << "cell (2, 7) centre";
        } else if (c.computer_bitmap == 0) {
            EXPECT_TRUE(text_at("O", letter_o_colour, 71, 217));
        } else {
            // The area from (61, 211) up to but not including (90, 240) is the inside of the cell
            // without its grid lines. All 841 pixels must be background, so even a stray mark of a
            // token would fail.
            EXPECT_EQ(count(background_bottom, 61, 211, 90, 240), 29 * 29) << "cell (2, 7) untouched";
        }
    }
}

TEST_F(BoardPicture, ComputerTokenOfEachCharacter) {
    // Indexed by character. Several characters share a token, such as 0 and 4 with 152, so the
    // token alone does not identify the character. A character added to the roster needs an entry
    // here.
    const int expected[character_count] = {152, 153, 160, 161, 152, 156, 157,
                                           153, 158, 160, 159, 161, 153, 156};
    for (int i = 0; i < character_count; ++i) {
        character = i;
        put_board({".......", ".......", ".......", ".......", ".......", ".......", ".o....."});
        compose_frame();
        EXPECT_EQ(cell_centre(2, 7), token_picture_colour(expected[i])) << "character " << i;
    }
}

TEST_F(BoardPicture, UpsideDownBoardOfAiThirteen) {
    ai_number = 13;
    current_player = 1;
    // The column counts from 1 here. The token must really have been dropped, or the checks of the
    // picture would say nothing about turning it.
    ASSERT_NE(drop_token(3), 0);
    compose_frame();
    EXPECT_EQ(cell_centre(3, 1), token_picture_colour(155)) << "cell (3, 1) centre: the dropped token on top";
    EXPECT_EQ(cell_centre(3, 7), background_bottom) << "cell (3, 7) centre: the bottom stays empty";
    // The turning happens while drawing: row 7 of mat appears in row 1 of the picture. The rules
    // of the game keep working on a board whose bottom is row 7.
    EXPECT_EQ(mat[3][7], 1) << "only the picture is turned";
}

TEST_F(BoardPicture, CharacterPictureAtItsDrawnSize) {
    // The sizes come from the table of the game's pictures, written apart
    // from the drawing code's own.
    for (const PortraitPicture& picture : portrait_pictures) {
        const int i = picture.character;
        character = i;
        compose_frame();
        const int w = picture.drawn_width;
        const int h = picture.drawn_height;
        const COLORREF portrait = character_picture_colour(i);
        SCOPED_TRACE("character " + std::to_string(i));
        // The counted area begins 10 pixels left of the picture and 10 above it. An exact count of
        // w * h therefore catches a picture drawn too large or shifted as well as one that is cut.
        EXPECT_EQ(count(portrait, 240, 110, 293, 273), w * h);
        EXPECT_EQ(pixel(250, 120), portrait);
        EXPECT_EQ(pixel(250 + w - 1, 120 + h - 1), portrait);
    }
}

TEST_F(BoardPicture, PositionsFollowTheBoardSize) {
    struct Case {
        std::int32_t size;
        int title_x;
    };
    // Size 8 has a frame of 293 x 273, which is 30 * 8 + 53 by 30 * 8 + 33. The same sums for size
    // 20, the largest board tried here, give 653 x 633.
    set_reference_size(653, 633);
    // From size 6 on, the title starts at 12 * size - 36, so 8 gives 60 and 20 gives 204. The
    // smaller boards have it at the left edge: size 5 expects 0, not 24.
    for (Case c : {Case{2, 0}, Case{5, 0}, Case{6, 36}, Case{8, 60}, Case{13, 120}, Case{20, 204}}) {
        SCOPED_TRACE("board size " + std::to_string(c.size));
        board_size = c.size;
        // The new size is set before the game is started again, so that each pass begins with a
        // fresh board of that size.
        new_game();
        level = 2;
        challenge = 1;
        character = 3;
        compose_frame();
        const int n = c.size;
        EXPECT_TRUE(text_at(title(1), title_colour, c.title_x, 0));
        EXPECT_TRUE(text_at("Dur", status_colour, 0, 30 * n + 8));
        // The position is tied to the last grid line at 30 * n: 9 pixels left of it and 8 under
        // it, which gives (231, 248) for size 8.
        EXPECT_TRUE(text_at("Challenge", challenge_colour, 30 * n - 9, 30 * n + 8));
        EXPECT_EQ(pixel(30 * n, 30 * n - 1), grid_colour) << "last vertical line's end";
        EXPECT_NE(pixel(30 * n + 1, 30 * n - 1), grid_colour) << "nothing right of the grid";
        EXPECT_EQ(pixel(30 * n + 10, 15 * n), character_picture_colour(3)) << "picture's corner";
        EXPECT_NE(pixel(30 * n + 9, 15 * n), character_picture_colour(3)) << "left of the picture";
    }
}

TEST_F(BoardPicture, TitleShowsThePlayerToMove) {
    player_count = 2;
    current_player = 2;
    compose_frame();
    EXPECT_TRUE(text_at(title(2), title_colour, 60, 0));
}

TEST_F(BoardPicture, WithoutPicturesTheFrameGoesOn) {
    // Fills, grid and texts do not come from bitmaps and must still appear. A failed load may
    // leave out the token or the portrait but must not end the frame early.
    app_instance = nullptr; // every bitmap fails to load
    put_board({".......", ".......", ".......", ".......", ".......", ".......", "xO....."});
    compose_frame();
    EXPECT_EQ(cell_centre(1, 7), background_bottom) << "cell (1, 7) centre: no token picture";
    EXPECT_EQ(cell_fill(2, 7), gold_colour) << "cell (2, 7) fill";
    EXPECT_EQ(cell_centre(2, 7), gold_colour) << "cell (2, 7) centre: no token picture";
    EXPECT_EQ(count(character_picture_colour(0), 240, 110, 293, 273), 0);
    EXPECT_TRUE(text_at(normal_text, status_colour, 0, 248));
    EXPECT_TRUE(text_at(title(1), title_colour, 60, 0));
}

// AI number 6: a token in the top row hands the game to the computer.
class CeilingRule : public PictureTest {
  protected:
    // Both values are set because they serve different ends: ai_number switches the rule on, while
    // character gives the name and the pictures.
    void SetUp() override {
        PictureTest::SetUp();
        ai_number = 6;
        character = 6;
        level = 1;
    }
};

TEST_F(CeilingRule, ComputerReachingTheTopWins) {
    // Column 4 is full and its top token is the computer's. Composing the frame is what applies
    // the rule, so game_result changes without a move being made.
    put_board({"...o...", "...x...", "...o...", "...x...", "...o...", "...x...", "..xo..."});
    compose_frame();
    EXPECT_EQ(game_result, 2);
    for (int c = 1; c <= 7; ++c) {
        for (int r = 1; r <= 7; ++r) {
            // The whole grid is marked, empty cells too, by adding 16 to each: the computer's 2
            // becomes 18 and an empty 0 becomes 16.
            EXPECT_GE(mat[c][r], 16) << "cell (" << c << ", " << r << ") marked";
        }
    }
    EXPECT_EQ(mat[0][1], 0) << "outside the grid";
    EXPECT_EQ(mat[8][1], 0) << "outside the grid";
    EXPECT_EQ(mat[4][1], 18);
    EXPECT_EQ(cell_fill(4, 1), gold_colour) << "cell (4, 1): the computer's token on gold";
    EXPECT_EQ(cell_fill(4, 2), sky_colour) << "cell (4, 2): the human's token on sky";
    EXPECT_EQ(cell_centre(1, 1), green_colour) << "cell (1, 1): empty, light green";
    EXPECT_TRUE(text_at(won("Clarissine"), status_colour, 0, 248));

    // A later repaint keeps the highlight and the result, and marks nothing twice.
    show_pictures = 0;
    // The result is no longer 0, so the rule does not apply again. A second addition of 16 would
    // turn 18 into 34 and 16 into 32.
    compose_frame();
    EXPECT_EQ(game_result, 2);
    EXPECT_EQ(mat[4][1], 18);
    EXPECT_EQ(mat[1][1], 16);
    EXPECT_EQ(cell_centre(1, 1), green_colour);
    EXPECT_TRUE(text_at(won("Clarissine"), status_colour, 0, 248));
}

TEST_F(CeilingRule, HumanReachingTheTopShowsTheHighlightUnderTheWaitingText) {
    // Here the human's token is the one at the top, and the computer still wins: the rule looks at
    // whether the top row is reached, not by whom.
    put_board({"...x...", "...o...", "...x...", "...o...", "...x...", "...o...", "...x..."});
    // Phase 2 keeps the waiting text ahead of the result, so the marked board is visible while the
    // status line does not yet name a winner.
    turn_phase = 2;
    compose_frame();
    EXPECT_EQ(game_result, 2);
    EXPECT_EQ(cell_fill(4, 1), sky_colour);
    EXPECT_EQ(cell_centre(7, 7), green_colour);
    EXPECT_TRUE(text_at(thinking("Clarissine"), status_colour, 0, 248));
}

TEST_F(CeilingRule, ActsOnlyOnARunningGameOfAiSix) {
    struct Case {
        const char* name;
        std::int32_t ai, result;
    };
    for (Case c : {Case{"another character", 5, 0}, Case{"a game already won", 6, 1}, Case{"a draw", 6, 3}}) {
        SCOPED_TRACE(c.name);
        // Only the AI number and the result vary; character stays 6 throughout. Column 1 reaches
        // the top in each case, so only those two can hold the rule back.
        ai_number = c.ai;
        game_result = c.result;
        put_board({"o......", "x......", "o......", "x......", "o......", "x......", "o......"});
        compose_frame();
        EXPECT_EQ(game_result, c.result);
        // Had the rule acted, these cells would hold 18 and 16.
        EXPECT_EQ(mat[1][1], 2);
        EXPECT_EQ(mat[2][7], 0);
    }
}

TEST_F(CeilingRule, ABoardBelowTheTopIsLeftAlone) {
    // The highest tokens are in row 2, one below the row that ends the game, which fixes the edge
    // of the rule.
    put_board({".......", "ooo....", "xxx....", "ooo....", "xxx....", "ooo....", "xxx...."});
    compose_frame();
    EXPECT_EQ(game_result, 0);
    EXPECT_EQ(mat[1][2], 2);
    EXPECT_TRUE(text_at(normal_text, status_colour, 0, 248));
}

// The game against AI number 10, composed from the engine's own board.
class EngineFrame : public PictureTest {
  protected:
    // The tests below play straight onto the engine's board and count on finding it empty, so the
    // new game is started after the AI number has been set to 10.
    void SetUp() override {
        PictureTest::SetUp();
        ai_number = 10;
        character = 10;
        level = 1;
        std::strcpy(player_name, "Amandine");
        new_game();
    }
    // Plays columns (0-based, engine sides alternating from `side`).
    void play(std::initializer_list<int> columns, int side) {
        // Columns count from 0 for the engine and from 1 in the picture and mat, so column 3 fills
        // cell (4, 7). Side 1 is the human and side 0 the engine. The helper returns void because
        // ASSERT_TRUE leaves the function it stands in.
        for (int column : columns) {
            ASSERT_TRUE(engine_play_column(side, column)) << "column " << column;
            side = 1 - side;
        }
    }
    // Plays a board of 7 rows, top first ('x' the human, 'o' the engine), column by column from the bottom.
    void play_board(const Rows& rows) {
        for (int x = 0; x < 7; ++x) {
            // A token falls onto those already in its column, so the lowest row has to be played
            // first. The sides need not alternate here, which lets a drawn board be built without
            // a legal order of moves.
            for (int r = 6; r >= 0; --r) {
                // An empty cell plays nothing. A token drawn above an empty cell would therefore
                // land lower than it is written, so boards must have no gaps inside a column.
                if (rows[r][x] != '.') {
                    ASSERT_TRUE(engine_play_column(rows[r][x] == 'x' ? 1 : 0, x));
                }
            }
        }
    }
};

TEST_F(EngineFrame, EngineThinkingAfterTheHumansToken) {
    play({3}, 1);
    // A value of 0 says that the engine is to move, which brings up its waiting text.
    engine_human_turn = 0;
    compose_engine_frame();
    EXPECT_EQ(game_result, 0);
    EXPECT_EQ(repaint_again, 0);
    EXPECT_EQ(cell_centre(4, 7), token_picture_colour(155)) << "cell (4, 7) centre: the human's token";
    EXPECT_TRUE(text_at("Nini r\xE9"
                        "fl\xE9"
                        "chit...",
                        status_colour, 0, 248));
    // In an engine frame the title starts at 68, 8 pixels further right than the 60 that
    // compose_frame uses for the same board size.
    EXPECT_TRUE(text_at(title(1), title_colour, 68, 0));
    EXPECT_EQ(pixel(240, 45), grid_colour);
    // The portrait of character 10 measures 23 x 68, so exactly 1564 pixels must have its colour.
    EXPECT_EQ(count(character_picture_colour(10), 240, 110, 293, 273), 23 * 68);
}

TEST_F(EngineFrame, ReadsTheEnginesBoardNotMat) {
    play({0, 0, 6}, 1); // human, engine on top of it, human
    // Filling mat with player 2 makes any cell read from it show up as a computer token, also
    // where the engine's board is empty.
    std::memset(mat, 2, sizeof mat);
    compose_engine_frame();
    EXPECT_EQ(cell_centre(1, 7), token_picture_colour(155)) << "cell (1, 7) centre: side 1";
    EXPECT_EQ(cell_centre(1, 6), token_picture_colour(159)) << "cell (1, 6) centre: side 0, Nini's token";
    EXPECT_EQ(cell_centre(7, 7), token_picture_colour(155)) << "cell (7, 7) centre: side 1";
    EXPECT_EQ(cell_centre(2, 7), background_bottom) << "cell (2, 7) centre: empty";
    // The place is right of the last column and under the portrait, which ends at y = 120 + 68 - 1
    // = 187. A drawing loop that ran one column too far would leave a token here.
    EXPECT_EQ(cell_centre(8, 7), background_bottom) << "right of the grid";
    EXPECT_TRUE(text_at(normal_text, status_colour, 0, 248));
    EXPECT_EQ(game_result, 0);
}

TEST_F(EngineFrame, DecidedGameEndsThroughTheBridge) {
    struct Case {
        const char* name;
        Rows board;
        std::int32_t result;
        std::string status;
        std::uint8_t bottom_left; // mat's cell (1, 7) after the bridge
    };
    // The bottom-left cell belongs to the winning line in the first two boards, so it comes back
    // marked, as 2 + 16 = 18 and 1 + 16 = 17. The draw has no line to mark and keeps the plain 2.
    const Case cases[] = {
        {"the engine's line",
         {".......", ".......", ".......", ".......", ".......", "xxx....", "oooo.x."},
         2,
         won("Nini Wombalou"),
         18},
        {"the human's line",
         {".......", ".......", ".......", ".......", ".......", "ooo....", "xxxx..o"},
         1,
         won("Amandine"),
         17},
        {"a full board without line",
         {"xxoxoxx", "xoooxox", "xoxoxoo", "oxoxoxx", "oooxxxo", "xoxooox", "oxooxxo"},
         3,
         "Aucun gagnant!",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the engine's board and the result of the previous case; without it the next board
        // would be played on top of full columns.
        new_game();
        play_board(c.board);
        compose_engine_frame();
        EXPECT_EQ(game_result, c.result);
        // The frame that finds the end was composed from the engine's board. It asks for one more,
        // which is drawn from mat and can show the marks.
        EXPECT_EQ(repaint_again, 1);
        EXPECT_TRUE(text_at(c.status, status_colour, 0, 248));
        EXPECT_EQ(mat[1][7], c.bottom_left) << "the engine's board copied onto mat";

        // The repaint it asks for shows mat, with the line marked.
        repaint_again = 0;
        compose_frame();
        EXPECT_TRUE(text_at(c.status, status_colour, 0, 248));
        // The fill shows whose line it is, gold for the computer and sky for the human. After a
        // draw the cell keeps the plain background.
        if (c.result == 2) {
            EXPECT_EQ(cell_fill(1, 7), gold_colour);
        } else if (c.result == 1) {
            EXPECT_EQ(cell_fill(1, 7), sky_colour);
        } else {
            EXPECT_EQ(cell_fill(1, 7), background_bottom);
        }
    }
}

TEST_F(EngineFrame, WinOverridesAFullBoard) {
    // A full board whose bottom row starts with the engine's line.
    play_board({"xxoxoxx", "xoooxox", "xoxoxoo", "oxoxoxx", "oooxxxo", "xoxooox", "ooooxxo"});
    // Both endings must hold at once for the order between them to be tested. The board is the
    // drawn one from the test above with a single bottom token changed, which completes the line
    // in columns 1 to 4.
    ASSERT_TRUE(engine_board_full());
    compose_engine_frame();
    EXPECT_EQ(game_result, 2);
    EXPECT_TRUE(text_at(won("Nini Wombalou"), status_colour, 0, 248));
}

TEST_F(EngineFrame, NoEndWhileTheEngineIsToMove) {
    // The human's four in the bottom row would end the game if the human were to move. With the
    // engine to move, the end is not looked for, so the result, the repaint request and mat stay
    // as they were.
    play_board({".......", ".......", ".......", ".......", ".......", "ooo....", "xxxx..."});
    engine_human_turn = 0;
    compose_engine_frame();
    EXPECT_EQ(game_result, 0);
    EXPECT_EQ(repaint_again, 0);
    // A copied board would have put the human's token here, as 1 or, with the line marked, as 17.
    EXPECT_EQ(mat[1][7], 0) << "no copy onto mat";
    EXPECT_TRUE(text_at("Nini r\xE9"
                        "fl\xE9"
                        "chit...",
                        status_colour, 0, 248));
}
