#pragma once
// Building blocks of the expected transcripts of the console code games.

#include <ostream>
#include <string>

inline const std::string length_prompt = "Mettez le nombre de caracteres  que vous voulez pour le code: ";
inline const std::string hidden = std::string(333, '\n');
inline const std::string code_found = "Vous avez trouve la bonne reponse\n";
inline const std::string terminal_clearing = "\x1b[H\x1b[2J\x1b[3J";

inline std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

// "taper le 1e code: " up to position last.
inline std::string code_prompts(int last) {
    std::string result;
    for (int position = 1; position <= last; ++position) {
        result += "taper le " + std::to_string(position) + "e code: ";
    }
    return result;
}

// "taper la 1e solution: " up to position last.
inline std::string attempt_prompts(int last) {
    std::string result;
    for (int position = 1; position <= last; ++position) {
        result += "taper la " + std::to_string(position) + "e solution: ";
    }
    return result;
}

inline std::string right(int position) {
    return "la solution " + std::to_string(position) + " est juste\n";
}

inline std::string misplaced(int position) {
    return "la solution " + std::to_string(position) + " n'est pas placee au bon endroit\n";
}

// The right-position lines of positions 1 to last.
inline std::string all_right(int last) {
    std::string result;
    for (int position = 1; position <= last; ++position) {
        result += right(position);
    }
    return result;
}

// One answer line per character of answers.
inline std::string lines_of(const std::string& answers) {
    std::string result;
    for (char answer : answers) {
        result += answer;
        result += '\n';
    }
    return result;
}

struct TranscriptCase {
    const char* name;
    std::string input;
    std::string expected_output;
    int expected_exit_status;
};

inline void PrintTo(const TranscriptCase& c, std::ostream* os) {
    *os << c.name;
}

inline std::string case_name(const TranscriptCase& c) {
    return c.name;
}
