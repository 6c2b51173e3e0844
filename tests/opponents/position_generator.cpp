/*
 * Fills mat with random stacked columns and counts its tokens. The global board_size is left
 * untouched, so a caller must match it to the style.
 */
#include "position_generator.h"

#include "board.h"

#include <cstring>

void generate_position(std::mt19937& rng, const PositionStyle& style) {
    std::memset(mat, 0, sizeof mat);
    const int n = style.board_size - 1;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int c = 1; c <= n; ++c) {
        int height = 0;
        if (unit(rng) < style.full_column) {
            height = n;
        } else {
            // Uniform from 0 to twice fill; the cap matters only above fill 0.5. Fill 0.4, draw
            // 0.5 and n 7 give 2.8, rounded to 3.
            const double share = std::min(1.0, style.fill * 2.0 * unit(rng));
            height = static_cast<int>(share * n + 0.5);
        }
        for (int k = 0; k < height; ++k) {
            const int r = n - k;
            std::uint8_t token = unit(rng) < 0.5 ? 1 : 2;
            if (unit(rng) < style.repeat) {
                const bool from_left = unit(rng) < 0.5;
                // Filling left to right and bottom up makes both neighbours final here; beyond the
                // border they read 0 and the random token stays.
                const std::uint8_t left = mat[c - 1][r];
                const std::uint8_t below = mat[c][r + 1];
                const std::uint8_t copy = from_left ? left : below;
                if (copy == 1 || copy == 2) {
                    token = copy;
                }
            }
            mat[c][r] = token;
        }
    }
}

int count_tokens() {
    int tokens = 0;
    for (const auto& column : mat) {
        for (std::uint8_t cell : column) {
            tokens += cell != 0;
        }
    }
    return tokens;
}
