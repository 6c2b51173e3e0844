// Integer expressions.
//
// Values are 32 bits, as the resource compilers of the platform keep them:
// +, -, *, ~ and << wrap around modulo 2^32, and / and % divide the signed
// values. A quotient that has no 32-bit value (a division by zero, or the
// smallest value divided by -1) is an error naming the line.
#include "expression.h"

#include <limits>

namespace rc {
namespace {

// Deepest nesting of parentheses in one expression.
constexpr int max_parenthesis_depth = 128;

// The one dividend with no 32-bit quotient by -1. The C++ division would be undefined for it, so
// multiplicative() tests for the pair first.
constexpr std::int32_t smallest = std::numeric_limits<std::int32_t>::min();

// Sums and products are computed on unsigned values, where overflow is defined to wrap, and
// brought back here: 0x7FFFFFFF + 1 gives 0x80000000, read as -2147483648.
std::int32_t wrap(std::uint32_t bits) {
    return static_cast<std::int32_t>(bits);
}
std::uint32_t bits_of(std::int32_t value) {
    return static_cast<std::uint32_t>(value);
}

// A recursive-descent parser that computes the value while it reads, with one method per
// precedence level, each asking the next tighter one for its operands. `pos` refers to the
// caller's position, so what is consumed here stays consumed for the caller. The token list must
// end with an end token: peek() checks no bounds, and operand() throws at that token instead of
// passing it.
struct Evaluator {
    const std::vector<Token>& t;
    std::size_t& pos;
    bool preprocessor;
    int depth = 0;

    const Token& peek() const { return t[pos]; }
    bool is(const char* p) const { return t[pos].kind == TokenKind::punctuation && t[pos].text == p; }
    bool is_unary() const {
        return is("~") || is("!") || is("-") || is("+") ||
               (peek().kind == TokenKind::identifier && peek().text == "NOT");
    }

    // Parentheses start again at logical_or(), so a "|" inside them is taken even when
    // evaluate_term() runs the evaluator.
    std::int32_t operand() {
        const Token& tok = peek();
        if (tok.kind == TokenKind::number) {
            ++pos;
            return wrap(tok.value);
        }
        if (is("(")) {
            // A level of parentheses recurses through the whole chain of methods, so this limit
            // bounds the use of the stack.
            if (depth >= max_parenthesis_depth) {
                throw ScriptError(tok.where, "expression nested too deeply");
            }
            ++pos;
            ++depth;
            std::int32_t v = logical_or();
            --depth;
            if (!is(")")) {
                throw ScriptError(peek().where, "\")\" expected");
            }
            ++pos;
            return v;
        }
        // NOT does not arrive here as a name, because primary() has already taken it as an
        // operator.
        if (tok.kind == TokenKind::identifier && preprocessor) {
            ++pos;
            return 0;
        }
        if (tok.kind == TokenKind::identifier) {
            throw ScriptError(tok.where, "undefined name \"" + tok.text + "\"");
        }
        throw ScriptError(tok.where, tok.kind == TokenKind::end
                                         ? "expression expected"
                                         : "expression expected before \"" + tok.text + "\"");
    }

    // Unary operators apply from the operand outwards; a chain of them of
    // any length takes no recursion.
    std::int32_t primary() {
        // For "-~5" the list holds '-' and '~'; walked backwards, ~5 gives -6 and the minus then
        // gives 6. NOT is stored as '~', and a unary plus changes nothing.
        std::vector<char> operators;
        while (is_unary()) {
            operators.push_back(peek().kind == TokenKind::identifier ? '~' : peek().text[0]);
            ++pos;
        }
        std::int32_t v = operand();
        for (auto op = operators.rbegin(); op != operators.rend(); ++op) {
            switch (*op) {
            case '~':
                v = wrap(~bits_of(v));
                break;
            case '!':
                v = v == 0 ? 1 : 0;
                break;
            case '-':
                v = wrap(0u - bits_of(v));
                break;
            default:
                break;
            }
        }
        return v;
    }

    std::int32_t multiplicative() {
        std::int32_t v = primary();
        while (is("*") || is("/") || is("%")) {
            const char op = peek().text[0];
            // Copied before the right operand is read, so that an error names the operator's line.
            const Location where = peek().where;
            ++pos;
            const std::int32_t r = primary();
            if (op == '*') {
                v = wrap(bits_of(v) * bits_of(r));
                continue;
            }
            if (r == 0) {
                throw ScriptError(where, "division by zero");
            }
            // The remainder is refused here too, since C++ leaves % undefined where the quotient
            // does not fit.
            if (v == smallest && r == -1) {
                throw ScriptError(where,
                                  "the quotient of " + std::to_string(v) + " by -1 has no 32-bit value");
            }
            v = op == '/' ? v / r : v % r;
        }
        return v;
    }

    std::int32_t additive() {
        std::int32_t v = multiplicative();
        while (is("+") || is("-")) {
            const bool plus = is("+");
            ++pos;
            const std::int32_t r = multiplicative();
            v = wrap(plus ? bits_of(v) + bits_of(r) : bits_of(v) - bits_of(r));
        }
        return v;
    }

    // Shifts by 32 places or more (or by a negative count) move every bit out.
    std::int32_t shift() {
        std::int32_t v = additive();
        while (is("<<") || is(">>")) {
            const bool left = is("<<");
            ++pos;
            // A negative count becomes a large unsigned one, so -1 falls under the test for 32 or
            // more. The test must come first, as C++ leaves such shifts undefined.
            const std::uint32_t count = bits_of(additive());
            if (left) {
                v = count >= 32 ? 0 : wrap(bits_of(v) << count);
            } else {
                // The sign is kept: -8 >> 1 gives -4, and -8 >> 40 gives -1.
                v = count >= 32 ? (v < 0 ? -1 : 0) : v >> count;
            }
        }
        return v;
    }

    std::int32_t relational() {
        std::int32_t v = shift();
        // Outside the preprocessor a comparison is not taken: the loop does not start, and the
        // token is left to the caller.
        while (preprocessor && (is("<") || is(">") || is("<=") || is(">="))) {
            std::string op = peek().text;
            ++pos;
            std::int32_t r = shift();
            v = op == "<" ? v < r : op == ">" ? v > r : op == "<=" ? v <= r : v >= r;
        }
        return v;
    }

    std::int32_t equality() {
        std::int32_t v = relational();
        while (preprocessor && (is("==") || is("!="))) {
            bool eq = is("==");
            ++pos;
            std::int32_t r = relational();
            v = eq ? v == r : v != r;
        }
        return v;
    }

    std::int32_t bit_and() {
        std::int32_t v = equality();
        while (is("&")) {
            ++pos;
            v &= equality();
        }
        return v;
    }

    std::int32_t bit_xor() {
        std::int32_t v = bit_and();
        while (is("^")) {
            ++pos;
            v ^= bit_and();
        }
        return v;
    }

    std::int32_t bit_or() {
        std::int32_t v = bit_xor();
        while (is("|")) {
            ++pos;
            v |= bit_xor();
        }
        return v;
    }

    std::int32_t logical_and() {
        std::int32_t v = bit_or();
        while (preprocessor && is("&&")) {
            ++pos;
            // The right side is evaluated whatever the left one gave, so that its tokens are
            // consumed.
            std::int32_t r = bit_or();
            v = v && r;
        }
        return v;
    }

    std::int32_t logical_or() {
        std::int32_t v = logical_and();
        while (preprocessor && is("||")) {
            ++pos;
            std::int32_t r = logical_and();
            v = v || r;
        }
        return v;
    }
};

} // namespace

std::int32_t evaluate_term(const std::vector<Token>& tokens, std::size_t& pos) {
    Evaluator e{tokens, pos, false};
    // Starting one level below bit_or() leaves a "|" unread, which lets a style list be split
    // there.
    return e.bit_xor();
}

std::int32_t evaluate_expression(const std::vector<Token>& tokens, std::size_t& pos, bool preprocessor) {
    Evaluator e{tokens, pos, preprocessor};
    return e.logical_or();
}

} // namespace rc
