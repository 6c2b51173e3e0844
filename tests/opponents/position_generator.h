#pragma once
// Generated positions for the opponents' tests: stacked columns of random
// height, tokens that tend to repeat their neighbours so that runs, nearly made
// lines and finished lines of either player are common.
#include <cstdint>
#include <random>

struct PositionStyle {
    int board_size = 8;
    double fill = 0.4;        // mean share of each column that holds tokens
    double full_column = 0.1; // chance that a column is full
    double repeat = 0.5;      // chance that a token copies its left or lower neighbour
};

// Writes a position into mat (every other cell 0).
void generate_position(std::mt19937& rng, const PositionStyle& style);

// Counts the tokens of mat.
int count_tokens();
