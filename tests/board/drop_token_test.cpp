/*
 * Drops tokens through drop_token and checks both its return value, the player placed or 0 for a
 * refusal, and the cells of the global matrix. The matrix is indexed by column, then row, and a
 * board_size of n plays on columns and rows 1 to n - 1, with row n - 1 at the bottom. The tests
 * set board_size and current_player directly, so the fixture clears the matrix before each test
 * and puts the size back to 8 afterwards.
 */
#include "board.h"
#include "settings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class DropToken : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(mat, 0, sizeof mat);
        current_player = 1;
    }
    void TearDown() override { board_size = 8; }
};

// Looks at the whole matrix, so a token written into row or column 0 or past n - 1 is seen. With n
// = 1 no cell is in play, and the check becomes "the matrix is empty".
bool only_play_area_touched(int n) {
    for (int c = 0; c < board_matrix_size; ++c) {
        for (int r = 0; r < board_matrix_size; ++r) {
            const bool in_play = c >= 1 && c <= n - 1 && r >= 1 && r <= n - 1;
            if (!in_play && mat[c][r] != 0) {
                return false;
            }
        }
    }
    return true;
}

// For n = 8 each column takes seven tokens, in rows 7 down to 1, and refuses the eighth.
// Neighbouring columns belong to different players, so the stored value is checked for both.
TEST_F(DropToken, FillsEveryColumnBottomUpOnEveryBoardSize) {
    for (int n = 2; n <= 20; ++n) {
        SCOPED_TRACE(n);
        board_size = n;
        std::memset(mat, 0, sizeof mat);
        for (int c = 1; c <= n - 1; ++c) {
            current_player = c % 2 + 1;
            for (int r = n - 1; r >= 1; --r) {
                ASSERT_EQ(drop_token(c), current_player);
                ASSERT_EQ(mat[c][r], current_player) << "column " << c;
            }
            EXPECT_EQ(drop_token(c), 0) << "full column " << c;
        }
        EXPECT_TRUE(only_play_area_touched(n));
    }
}

TEST_F(DropToken, RefusesColumnsOutsideTheGridWithoutChange) {
    struct Case {
        int size;
        int column;
    };
    // The column equal to the size is already outside: size 8 plays on columns 1 to 7.
    const Case cases[] = {{8, 0}, {8, 8}, {8, -1}, {8, 21}, {8, 1000}, {2, 0}, {2, 2}, {20, 20}, {20, 21}};
    for (const Case& c : cases) {
        board_size = c.size;
        std::memset(mat, 0, sizeof mat);
        EXPECT_EQ(drop_token(c.column), 0) << "size " << c.size << " column " << c.column;
        EXPECT_TRUE(only_play_area_touched(1)) << "size " << c.size << " column " << c.column;
    }
}

TEST_F(DropToken, OneCellBoardTakesOneToken) {
    board_size = 2;
    EXPECT_EQ(drop_token(1), 1);
    EXPECT_EQ(mat[1][1], 1);
    EXPECT_EQ(drop_token(1), 0);
}

TEST_F(DropToken, LargestBoardUsesColumnAndRow19Only) {
    board_size = 20;
    current_player = 2;
    EXPECT_EQ(drop_token(19), 2);
    EXPECT_EQ(mat[19][19], 2);
    EXPECT_TRUE(only_play_area_touched(20));
}

// A board_size that no dialog or load would set still keeps every drop inside
// the matrix, with its guard row and column empty.
TEST_F(DropToken, SizesPastTheMatrixAreBoundByIt) {
    struct Case {
        std::int32_t size;
        int size_in_matrix;
    };
    // The second number is the size after bounding. 1000 becomes 21, so columns 1 to 20 take 20
    // tokens each and column 21 none; a size of 1 or less leaves no column in play.
    const Case cases[] = {{21, 21}, {22, 21}, {23, 21}, {1000, 21},    {INT32_MAX, 21},
                          {1, 0},   {0, 0},   {-7, 0},  {INT32_MIN, 0}};
    const std::int32_t columns[] = {INT32_MIN, -1, 0, 1, 2, 19, 20, 21, 22, 23, INT32_MAX};
    for (const Case& c : cases) {
        board_size = c.size;
        std::memset(mat, 0, sizeof mat);
        for (std::int32_t column : columns) {
            SCOPED_TRACE(testing::Message() << "size " << c.size << " column " << column);
            const bool in_play = column >= 1 && column < c.size_in_matrix;
            int drops = 0;
            // The count limit ends the loop even if a column never reports that it is full.
            while (drop_token(column) != 0 && drops < board_matrix_size) {
                ++drops;
            }
            EXPECT_EQ(drops, in_play ? c.size_in_matrix - 1 : 0);
        }
        EXPECT_TRUE(only_play_area_touched(c.size_in_matrix)) << "size " << c.size;
    }
}

} // namespace
