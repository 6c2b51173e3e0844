#pragma once
// Reading a resource script: the preprocessor (#include, #define, #if...) and
// the tokens of what remains. Headers (.h) contribute their directives only.
#include "file_source.h"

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

// Bounds that keep a malformed or hostile script from exhausting the stack or
// the memory: each is reported as an error naming the line.
inline constexpr int max_include_depth = 16;
inline constexpr int max_files_read = 1024;
inline constexpr int max_macro_depth = 256;
inline constexpr std::size_t max_expanded_tokens = std::size_t{1} << 18;

class ScriptReader {
  public:
    explicit ScriptReader(std::vector<std::string> include_dirs, const FileSource& files = disk_files())
        : include_dirs_(std::move(include_dirs)), files_(files) {}

    // Preprocesses a script and gives its tokens, macros expanded.
    std::vector<Token> read(const std::string& path);

    const std::map<std::string, Macro>& macros() const { return macros_; }
    const std::vector<std::string>& files_read() const { return files_read_; }
    // Finds a file named by the script (resource files: icons, bitmaps).
    std::string find_file(const std::string& name, const std::string& from_file) const;
    const FileSource& files() const { return files_; }

  private:
    void process_file(const std::string& path, bool directives_only, const Location& from, int depth);
    void tokenize_line(const std::string& text, const Location& where, std::vector<Token>& out);
    // Replaces macros in `token` and in what they expand to, a macro never
    // inside its own replacement (`expanding` holds those being replaced).
    void expand(const Token& token, std::vector<Token>& out);
    void expand(const Token& token, std::vector<Token>& out, std::vector<std::string>& expanding);
    bool evaluate_condition(const std::string& expression, const Location& where);

    std::vector<std::string> include_dirs_;
    const FileSource& files_;
    std::size_t expanded_tokens_ = 0;
    std::map<std::string, Macro> macros_;
    std::vector<std::string> files_read_;
    std::vector<Token> tokens_;
};

// Splits a line of script text into raw tokens (no macro expansion).
std::vector<Token> lex(const std::string& text, const Location& where);

} // namespace rc
