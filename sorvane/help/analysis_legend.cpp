/*
 * Gives the legend's wordings from the longest to the shortest, each as one line and as the same
 * text split over two.
 */
#include "analysis_legend.h"

std::vector<StatusWording> analysis_legend_wordings() {
    return {
        StatusWording{"+5 gagne en 5 coups, = nulle, -3 perd en 3 coups, ? non prouv\xE9",
                      "+5 gagne en 5 coups, = nulle,", "-3 perd en 3 coups, ? non prouv\xE9"},
        StatusWording{"+5 gagne, = nulle, -3 perd, ? non prouv\xE9", "+5 gagne, = nulle,",
                      "-3 perd, ? non prouv\xE9"},
        StatusWording{"+5 gagne, = nul, -3 perd, ? doute", "+5 gagne, = nul,", "-3 perd, ? doute"},
    };
}
