#pragma once
// Reading a resource script: the preprocessor (#include, #define, #if...) and
// the tokens of what remains. Headers (.h) contribute their directives only.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace rc {

struct Location {
    std::string file;
    int line = 0;
};

// A fault of the script, reported as "file:line: message".
class ScriptError : public std::runtime_error {
  public:
    ScriptError(const Location& where, const std::string& message)
        : std::runtime_error(where.file + ":" + std::to_string(where.line) + ": error: " + message) {}
};

enum class TokenKind { identifier, number, string, punctuation, end };

struct Token {
    TokenKind kind = TokenKind::end;
    std::string text;        // identifier, punctuation, or the string's bytes (code page 1252)
    std::uint32_t value = 0; // numbers
    bool wide = false;       // L"..."
    Location where;
};

struct Macro {
    bool function_like = false;
    std::string body;
    Location where;
};

class ScriptReader {
  public:
    explicit ScriptReader(std::vector<std::string> include_dirs) : include_dirs_(std::move(include_dirs)) {}

    // Preprocesses a script and gives its tokens, macros expanded.
    std::vector<Token> read(const std::string& path);

    const std::map<std::string, Macro>& macros() const { return macros_; }
    const std::vector<std::string>& files_read() const { return files_read_; }
    // Finds a file named by the script (resource files: icons, bitmaps).
    std::string find_file(const std::string& name, const std::string& from_file) const;

  private:
    void process_file(const std::string& path, bool directives_only, const Location& from, int depth);
    void tokenize_line(const std::string& text, const Location& where, std::vector<Token>& out);
    void expand(const Token& token, std::vector<Token>& out, int depth);
    bool evaluate_condition(const std::string& expression, const Location& where);

    std::vector<std::string> include_dirs_;
    std::map<std::string, Macro> macros_;
    std::vector<std::string> files_read_;
    std::vector<Token> tokens_;
};

// Splits a line of script text into raw tokens (no macro expansion).
std::vector<Token> lex(const std::string& text, const Location& where);

} // namespace rc
