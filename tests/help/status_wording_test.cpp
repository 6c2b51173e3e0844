// The help's texts on a short status line: the wording and the number of
// lines chosen for a width, and the wordings of the hint's texts.
#include "help_texts.h"
#include "status_wording.h"

#include <gtest/gtest.h>

namespace {

// One unit a character on one line, half a unit (rounded up) on two.
int one_line_width(const std::string& text) {
    return static_cast<int>(text.size());
}
int two_line_width(const std::string& text) {
    return static_cast<int>((text.size() + 1) / 2);
}

} // namespace

TEST(StatusLayout, OneLineThenTwoLinesThenTheNextWording) {
    // "Revoir 5/8 : col 3 (Ann perd)": 29 on one line, 9 on two; "5/8 (A)":
    // 7 on one line, 2 on two.
    const std::vector<StatusWording> wordings = {in_parentheses("Revoir 5/8 : col 3", "Ann perd"),
                                                 in_parentheses("5/8", "A")};
    struct Case {
        int width;
        std::size_t wording;
        bool two_lines;
    };
    const Case cases[] = {
        {40, 0, false}, {29, 0, false}, {28, 0, true}, {9, 0, true}, {8, 1, false},
        {7, 1, false},  {6, 1, true},   {2, 1, true},  {1, 1, true}, // nothing fits: the last wording on two
                                                                     // lines
    };
    ASSERT_EQ(wordings[0].one_line, "Revoir 5/8 : col 3 (Ann perd)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const StatusLayout layout = choose_status_layout(wordings, c.width, one_line_width, two_line_width);
        EXPECT_EQ(layout.wording, c.wording);
        EXPECT_EQ(layout.two_lines, c.two_lines);
    }
}

TEST(StatusLayout, TwoLinesFitOnlyWhenTheLongerOfThemFits) {
    // "5/8 (Ann perd en 3 coups)": 25 on one line; on two, "5/8" is 2 and
    // "Ann perd en 3 coups" 10, which decides.
    const std::vector<StatusWording> wordings = {in_parentheses("5/8", "Ann perd en 3 coups"),
                                                 in_parentheses("5/8", "A")};
    struct Case {
        int width;
        std::size_t wording;
        bool two_lines;
    };
    const Case cases[] = {{25, 0, false}, {24, 0, true}, {10, 0, true}, {9, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const StatusLayout layout = choose_status_layout(wordings, c.width, one_line_width, two_line_width);
        EXPECT_EQ(layout.wording, c.wording);
        EXPECT_EQ(layout.two_lines, c.two_lines);
    }
}

TEST(HintStatusWordings, CutBeforeWhatItLeadsToThenWithoutTheOpeningWord) {
    struct Case {
        const char* text;
        std::vector<StatusWording> wordings;
    };
    const Case cases[] = {
        {"Conseil : colonne 4 (gagne en 5 coups)",
         {{"Conseil : colonne 4 (gagne en 5 coups)", "Conseil : colonne 4", "gagne en 5 coups"},
          {"Colonne 4 (gagne en 5 coups)", "Colonne 4", "gagne en 5 coups"}}},
        {hint_searching_text,
         {{"Conseil : recherche...", "Conseil :", "recherche..."}, {"Recherche...", "Recherche...", ""}}},
        {help_unavailable_text,
         {{"Conseil indisponible", "Conseil", "indisponible"}, {"Indisponible", "Indisponible", ""}}},
        {help_hidden_tokens_text,
         {{"Conseil indisponible (jetons cach\xE9s)", "Conseil indisponible", "jetons cach\xE9s"},
          {"Indisponible (jetons cach\xE9s)", "Indisponible", "jetons cach\xE9s"}}},
        {analysis_hidden_tokens_text,
         {{"Analyse indisponible (jetons cach\xE9s)", "Analyse indisponible", "jetons cach\xE9s"},
          {"Indisponible (jetons cach\xE9s)", "Indisponible", "jetons cach\xE9s"}}},
        {"Aucune partie \xE0 revoir", {{"Aucune partie \xE0 revoir", "Aucune partie", "\xE0 revoir"}}},
        {"Autre", {{"Autre", "Autre", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<StatusWording> found = hint_status_wordings(c.text);
        ASSERT_EQ(found.size(), c.wordings.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].one_line, c.wordings[i].one_line) << i;
            EXPECT_EQ(found[i].first_line, c.wordings[i].first_line) << i;
            EXPECT_EQ(found[i].second_line, c.wordings[i].second_line) << i;
        }
    }
}
