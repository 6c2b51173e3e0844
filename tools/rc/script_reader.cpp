// The preprocessor and the lexer of resource scripts.
#include "script_reader.h"

#include "expression.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

namespace rc {
namespace {

// The cast comes first because the cctype functions are undefined for negative values, which a
// plain char can hold for bytes above 127. The same cast recurs in this file for that reason.
bool is_identifier_start(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool is_identifier_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Decides whether an included file may add tokens: process_file takes only the directives from
// files with these extensions, since their C or C++ declarations would mean nothing in a resource
// script. The extension is lowercased first, so RESOURCE.H counts as well.
bool ends_with_header_extension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return ext == ".h" || ext == ".hpp" || ext == ".c";
}

// Removes comments, keeping strings intact; `in_block` carries an open /* */
// comment from one line to the next.
std::string strip_comments(const std::string& line, bool& in_block) {
    // Unlike in_block, in_string starts anew on every call, so an unclosed quote affects the rest
    // of its own line only.
    std::string out;
    bool in_string = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (in_block) {
            if (c == '*' && i + 1 < line.size() && line[i + 1] == '/') {
                in_block = false;
                ++i;
                out += ' ';
            }
            continue;
        }
        if (in_string) {
            out += c;
            if (c == '\\' && i + 1 < line.size()) {
                // The escaped character is copied together with its backslash, so that \" does not
                // end the string and a // after it is still taken as text.
                out += line[++i];
            } else if (c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    // A doubled quote stands for one quote inside the string. Both are kept here,
                    // because read_string decodes them later.
                    out += line[++i];
                } else {
                    in_string = false;
                }
            }
            continue;
        }
        if (c == '"') {
            in_string = true;
            out += c;
        } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
            break;
        } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '*') {
            in_block = true;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::string trim(const std::string& s) {
    // The \r is in the set because std::getline removes only the \n, which leaves a \r at the end
    // of each line of a file with CRLF line ends.
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) {
        return "";
    }
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Reads the escapes of a string literal starting after its opening quote.
std::string read_string(const std::string& text, std::size_t& i, const Location& where) {
    std::string out;
    while (true) {
        if (i >= text.size()) {
            throw ScriptError(where, "string without its closing quote");
        }
        char c = text[i++];
        if (c == '"') {
            if (i < text.size() && text[i] == '"') {
                out += '"';
                ++i;
                continue;
            }
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i >= text.size()) {
            throw ScriptError(where, "string without its closing quote");
        }
        char e = text[i++];
        switch (e) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case 'a': // as windres: a backspace, which right-aligns menu texts
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'v':
            out += '\v';
            break;
        case '\\':
            out += '\\';
            break;
        case '"':
            out += '"';
            break;
        case '\'':
            out += '\'';
            break;
        case 'x':
        case 'X': {
            unsigned value = 0;
            int digits = 0;
            // At most two digits are taken, so the value always fits in one byte: \x414 gives the
            // character 0x41 followed by the digit 4.
            while (i < text.size() && digits < 2 && std::isxdigit(static_cast<unsigned char>(text[i]))) {
                value = value * 16 + static_cast<unsigned>(std::stoi(std::string(1, text[i]), nullptr, 16));
                ++i;
                ++digits;
            }
            if (digits == 0) {
                throw ScriptError(where, "\\x without hexadecimal digits");
            }
            out += static_cast<char>(value);
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                unsigned value = static_cast<unsigned>(e - '0');
                int digits = 1;
                // An octal escape has up to three digits, the first being e itself: \101 is 1*64 +
                // 0*8 + 1 = 65. Three digits can exceed a byte, so the mask below keeps the low
                // eight bits: \777 is 511 and becomes 255.
                while (i < text.size() && digits < 3 && text[i] >= '0' && text[i] <= '7') {
                    value = value * 8 + static_cast<unsigned>(text[i++] - '0');
                    ++digits;
                }
                out += static_cast<char>(value & 0xFF);
            } else {
                // An unknown escape stays as it is written, backslash included.
                out += '\\';
                out += e;
            }
            break;
        }
    }
}

} // namespace

// Splits one piece of text into tokens that all carry the same location. It serves script lines,
// #if expressions and macro bodies alike, and adds no end token; read and evaluate_condition
// append their own.
std::vector<Token> lex(const std::string& text, const Location& where) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        Token t;
        t.where = where;
        // This test has to precede the identifier test, which would otherwise take the L as a
        // name. The quote must follow at once: in L "x" the L is an identifier and the string is
        // not wide.
        if ((c == 'L' || c == 'l') && i + 1 < text.size() && text[i + 1] == '"') {
            i += 2;
            t.kind = TokenKind::string;
            t.wide = true;
            t.text = read_string(text, i, where);
        } else if (c == '"') {
            ++i;
            t.kind = TokenKind::string;
            t.text = read_string(text, i, where);
        } else if (is_identifier_start(c)) {
            std::size_t start = i;
            while (i < text.size() && is_identifier_char(text[i])) {
                ++i;
            }
            t.kind = TokenKind::identifier;
            t.text = text.substr(start, i - start);
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t start = i;
            // Takes the whole run of letters and digits, so that 12ab is reported as one malformed
            // number instead of being split into 12 and ab.
            while (i < text.size() && std::isalnum(static_cast<unsigned char>(text[i]))) {
                ++i;
            }
            std::string n = text.substr(start, i - start);
            std::string digits = n;
            // The L and U suffixes are dropped before conversion, while t.text keeps them. The run
            // starts with a digit, so digits cannot become empty.
            while (!digits.empty() && (digits.back() == 'L' || digits.back() == 'l' || digits.back() == 'U' ||
                                       digits.back() == 'u')) {
                digits.pop_back();
            }
            t.kind = TokenKind::number;
            t.text = n;
            try {
                std::size_t used = 0;
                unsigned long long v;
                // The size test sends a bare 0x to the octal branch, where only the 0 converts and
                // the check of used then rejects it.
                if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
                    v = std::stoull(digits.substr(2), &used, 16);
                    used += 2;
                } else if (digits.size() > 1 && digits[0] == '0') {
                    v = std::stoull(digits, &used, 8);
                } else {
                    v = std::stoull(digits, &used, 10);
                }
                // std::stoull stops quietly at the first character it cannot use, so used tells
                // whether everything was read. 08 is parsed as octal, stops after the 0 with used
                // at 1 of 2, and is therefore malformed. The throw lands in the catch below, as
                // does the out_of_range of a number too big for 64 bits.
                if (used != digits.size()) {
                    throw std::invalid_argument("digits");
                }
                t.value = static_cast<std::uint32_t>(v);
            } catch (const std::exception&) {
                throw ScriptError(where, "malformed number \"" + n + "\"");
            }
        } else {
            // The two-character operators are tried before the single character stands, or <<
            // would come out as two tokens. Any character not handled above becomes punctuation;
            // whether it makes sense is left to the code that uses the tokens.
            static const std::string pairs[] = {"<<", ">>", "&&", "||", "==", "!=", "<=", ">="};
            t.kind = TokenKind::punctuation;
            t.text = std::string(1, c);
            for (const std::string& p : pairs) {
                if (text.compare(i, 2, p) == 0) {
                    t.text = p;
                    break;
                }
            }
            i += t.text.size();
        }
        out.push_back(std::move(t));
    }
    return out;
}

// Returns the first candidate that exists, or an empty string if none does. The order is the
// directory of the including file, then include_dirs_ in sequence, then the name as it stands. An
// empty from_file skips the first step, which is how #include with angle brackets is looked up.
std::string ScriptReader::find_file(const std::string& name, const std::string& from_file) const {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    if (!from_file.empty()) {
        candidates.push_back(fs::path(from_file).parent_path() / name);
    }
    for (const std::string& dir : include_dirs_) {
        candidates.push_back(fs::path(dir) / name);
    }
    candidates.push_back(fs::path(name));
    for (const fs::path& p : candidates) {
        if (files_.is_file(p.string())) {
            return p.lexically_normal().string();
        }
    }
    return "";
}

std::vector<Token> ScriptReader::read(const std::string& path) {
    tokens_.clear();
    files_read_.clear();
    expanded_tokens_ = 0;
    process_file(path, false, Location{path, 0}, 0);
    Token end;
    end.kind = TokenKind::end;
    end.where = Location{path, tokens_.empty() ? 1 : tokens_.back().where.line};
    // The end token gives the sequence an explicit stop, so there is one token even for an empty
    // script.
    tokens_.push_back(end);
    return tokens_;
}

void ScriptReader::expand(const Token& token, std::vector<Token>& out) {
    std::vector<std::string> expanding;
    expand(token, out, expanding);
}

// Appends token to out, or its full replacement if it names an object-like macro. expanding holds
// the chain of macros now being replaced, and a name already in it is passed through unchanged.
// With A defined as B and B as A, expanding A gives B, then A again, which stays an identifier, so
// the recursion ends. Function-like macros are never replaced.
void ScriptReader::expand(const Token& token, std::vector<Token>& out, std::vector<std::string>& expanding) {
    if (token.kind == TokenKind::identifier) {
        auto it = macros_.find(token.text);
        if (it != macros_.end() && !it->second.function_like &&
            std::find(expanding.begin(), expanding.end(), token.text) == expanding.end()) {
            if (expanding.size() >= static_cast<std::size_t>(max_macro_depth)) {
                throw ScriptError(token.where, "macros nested too deeply in \"" + expanding.front() + "\"");
            }
            // The body is lexed anew at each use with the location of the use, so errors point at
            // the script line and not at the #define.
            const std::vector<Token> replacement = lex(it->second.body, token.where);
            // The depth limit alone does not bound the output: if each of 20 macros names the next
            // one twice, the last level has 2^20, over a million, tokens. This count runs across
            // the whole read, #if expressions included.
            expanded_tokens_ += replacement.size();
            if (expanded_tokens_ > max_expanded_tokens) {
                throw ScriptError(token.where, "macro expansion too large at \"" +
                                                   (expanding.empty() ? token.text : expanding.front()) +
                                                   "\"");
            }
            // The name is in the chain only while its own replacement is expanded, so the same
            // macro can be used again later on the line.
            expanding.push_back(token.text);
            for (const Token& inner : replacement) {
                expand(inner, out, expanding);
            }
            expanding.pop_back();
            return;
        }
    }
    out.push_back(token);
}

bool ScriptReader::evaluate_condition(const std::string& expression, const Location& where) {
    std::vector<Token> raw = lex(expression, where);
    std::vector<Token> expanded;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // defined must be handled before expansion, since expanding its operand would lose the
        // name. With FOO defined as 0, "defined(FOO) && FOO" becomes 1 && 0, which is false.
        if (raw[i].kind == TokenKind::identifier && raw[i].text == "defined") {
            bool paren = i + 1 < raw.size() && raw[i + 1].text == "(";
            std::size_t name_at = i + (paren ? 2 : 1);
            if (name_at >= raw.size() || raw[name_at].kind != TokenKind::identifier) {
                throw ScriptError(where, "\"defined\" without a name");
            }
            Token t;
            t.kind = TokenKind::number;
            t.value = macros_.count(raw[name_at].text) ? 1 : 0;
            t.where = where;
            expanded.push_back(t);
            // Leaves i on the last token of the operator, as the loop's ++i steps past it. For
            // defined(FOO) at index 0, name_at is 2 and i becomes 3.
            i = name_at + (paren ? 1 : 0);
            continue;
        }
        expand(raw[i], expanded);
    }
    Token end;
    end.kind = TokenKind::end;
    end.where = where;
    expanded.push_back(end);
    std::size_t pos = 0;
    std::int32_t v = evaluate_expression(expanded, pos, true);
    // Tokens left before the end token mean that the expression was over too early, so they are an
    // error rather than ignored.
    if (expanded[pos].kind != TokenKind::end) {
        throw ScriptError(where, "unexpected \"" + expanded[pos].text + "\" in #if");
    }
    return v != 0;
}

// Reads one file line by line and recurses for #include, so the tokens of an included script land
// at the place of its #include. Macros are shared between all files, while conditions and open
// comments belong to one file. With directives_only set, only directives take effect; from is the
// place blamed if the file cannot be read or a limit is passed.
void ScriptReader::process_file(const std::string& path, bool directives_only, const Location& from,
                                int depth) {
    // Stops files that include each other without guards.
    if (depth > max_include_depth) {
        throw ScriptError(from, "#include nested too deeply");
    }
    // A file counts each time it is read, so repeated includes are bounded even where the nesting
    // stays shallow.
    if (files_read_.size() >= static_cast<std::size_t>(max_files_read)) {
        throw ScriptError(from, "too many files included");
    }
    const std::optional<std::string> content = files_.read(path);
    if (!content) {
        throw ScriptError(from, "cannot open \"" + path + "\"");
    }
    files_read_.push_back(path);

    // One open #if. active tells whether the current branch is in use, taken whether some branch
    // has been chosen already, and parent_active whether the #if itself stands in used text. For
    // #if 0, #elif 1, #else, the #elif sets active and taken, and so the #else stays inactive.
    struct Condition {
        bool active;
        bool taken;
        bool parent_active;
        int line;
    };
    std::vector<Condition> conditions;
    // Looking at the innermost condition is enough, because active is never set when parent_active
    // is false.
    auto active = [&] { return conditions.empty() || conditions.back().active; };

    bool in_block = false;
    std::istringstream lines(*content);
    std::string raw;
    int line_number = 0;
    while (std::getline(lines, raw)) {
        ++line_number;
        // Taken before continuation lines are joined, so a joined line is reported at its first
        // physical line.
        Location where{path, line_number};
        // Continuation lines.
        while (!raw.empty() && (raw.back() == '\\' ||
                                (raw.back() == '\r' && raw.size() > 1 && raw[raw.size() - 2] == '\\'))) {
            // Cuts from the backslash on, which also removes a \r behind it.
            raw.erase(raw.find_last_of('\\'));
            std::string next;
            if (!std::getline(lines, next)) {
                break;
            }
            ++line_number;
            raw += next;
        }
        std::string line = trim(strip_comments(raw, in_block));
        if (!line.empty() && line[0] == '#') {
            std::string rest = trim(line.substr(1));
            std::size_t word_end = 0;
            while (word_end < rest.size() && is_identifier_char(rest[word_end])) {
                ++word_end;
            }
            std::string directive = rest.substr(0, word_end);
            std::string argument = trim(rest.substr(word_end));
            if (directive == "if") {
                bool parent = active();
                // In skipped text the expression is not evaluated, so it cannot raise errors
                // there. The condition is still pushed, so that its #endif finds its match.
                bool value = parent && evaluate_condition(argument, where);
                conditions.push_back({value, value, parent, line_number});
            } else if (directive == "ifdef" || directive == "ifndef") {
                bool parent = active();
                bool defined = macros_.count(trim(argument)) != 0;
                bool value = parent && (directive == "ifdef" ? defined : !defined);
                conditions.push_back({value, value, parent, line_number});
            } else if (directive == "elif") {
                if (conditions.empty()) {
                    throw ScriptError(where, "#elif without #if");
                }
                Condition& c = conditions.back();
                // The expression is evaluated only if no earlier branch was chosen.
                bool value = c.parent_active && !c.taken && evaluate_condition(argument, where);
                c.active = value;
                c.taken = c.taken || value;
            } else if (directive == "else") {
                if (conditions.empty()) {
                    throw ScriptError(where, "#else without #if");
                }
                Condition& c = conditions.back();
                c.active = c.parent_active && !c.taken;
                c.taken = true;
            } else if (directive == "endif") {
                if (conditions.empty()) {
                    throw ScriptError(where, "#endif without #if");
                }
                conditions.pop_back();
            } else if (!active()) {
                // The conditional directives above must be followed even in skipped text to keep
                // the nesting right; all others are ignored there.
                continue;
            } else if (directive == "define") {
                std::size_t n = 0;
                while (n < argument.size() && is_identifier_char(argument[n])) {
                    ++n;
                }
                if (n == 0) {
                    throw ScriptError(where, "#define without a name");
                }
                Macro m;
                m.where = where;
                // The parenthesis counts only directly after the name: A(x) is function-like,
                // while "A (1)" is a plain macro with the body (1).
                m.function_like = n < argument.size() && argument[n] == '(';
                m.body = trim(argument.substr(n));
                macros_[argument.substr(0, n)] = m;
            } else if (directive == "undef") {
                macros_.erase(trim(argument));
            } else if (directive == "include") {
                bool angle = !argument.empty() && argument[0] == '<';
                // For an empty argument, find starting at 1 yields npos, so the test below rejects
                // it.
                std::size_t close = argument.find(angle ? '>' : '"', 1);
                if (argument.empty() || (argument[0] != '<' && argument[0] != '"') ||
                    close == std::string::npos) {
                    throw ScriptError(where, "malformed #include");
                }
                std::string name = argument.substr(1, close - 1);
                std::string found = find_file(name, angle ? "" : path);
                if (found.empty()) {
                    if (angle) {
                        continue; // a system header of the C++ library: nothing for resources
                    }
                    throw ScriptError(where, "cannot find \"" + name + "\"");
                }
                // Once set, directives_only is passed down, so a script included from a header
                // adds no tokens either.
                process_file(found, directives_only || ends_with_header_extension(found), where, depth + 1);
            } else if (directive == "error") {
                throw ScriptError(where, "#error " + argument);
            }
            // #pragma (code_page, once) and other directives have no effect here.
            continue;
        }
        if (directives_only || !active() || line.empty()) {
            continue;
        }
        for (Token& t : lex(line, where)) {
            // Expansion happens as each line is read, so a later #define or #undef does not change
            // tokens already stored.
            expand(t, tokens_);
        }
    }
    if (!conditions.empty()) {
        // Names the line of the innermost #if still open, as the end of the file would say little
        // about where the fault lies.
        throw ScriptError(Location{path, conditions.back().line}, "#if without #endif");
    }
}

} // namespace rc
