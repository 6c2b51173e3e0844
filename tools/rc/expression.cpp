// Integer expressions.
#include "expression.h"

namespace rc {
namespace {

struct Evaluator {
    const std::vector<Token>& t;
    std::size_t& pos;
    bool preprocessor;

    const Token& peek() const { return t[pos]; }
    bool is(const char* p) const { return t[pos].kind == TokenKind::punctuation && t[pos].text == p; }

    long long primary() {
        const Token& tok = peek();
        if (tok.kind == TokenKind::number) {
            ++pos;
            return tok.value;
        }
        if (is("(")) {
            ++pos;
            long long v = logical_or();
            if (!is(")")) {
                throw ScriptError(peek().where, "\")\" expected");
            }
            ++pos;
            return v;
        }
        if (is("~") || is("!") || is("-") || is("+")) {
            std::string op = tok.text;
            ++pos;
            long long v = primary();
            return op == "~" ? ~v : op == "!" ? !v : op == "-" ? -v : v;
        }
        if (tok.kind == TokenKind::identifier && tok.text == "NOT") {
            ++pos;
            return ~primary();
        }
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

    long long multiplicative() {
        long long v = primary();
        while (is("*") || is("/") || is("%")) {
            std::string op = peek().text;
            Location where = peek().where;
            ++pos;
            long long r = primary();
            if (op != "*" && r == 0) {
                throw ScriptError(where, "division by zero");
            }
            v = op == "*" ? v * r : op == "/" ? v / r : v % r;
        }
        return v;
    }

    long long additive() {
        long long v = multiplicative();
        while (is("+") || is("-")) {
            bool plus = is("+");
            ++pos;
            long long r = multiplicative();
            v = plus ? v + r : v - r;
        }
        return v;
    }

    long long shift() {
        long long v = additive();
        while (is("<<") || is(">>")) {
            bool left = is("<<");
            ++pos;
            long long r = additive() & 63;
            v = left ? static_cast<long long>(static_cast<unsigned long long>(v) << r) : v >> r;
        }
        return v;
    }

    long long relational() {
        long long v = shift();
        while (preprocessor && (is("<") || is(">") || is("<=") || is(">="))) {
            std::string op = peek().text;
            ++pos;
            long long r = shift();
            v = op == "<" ? v < r : op == ">" ? v > r : op == "<=" ? v <= r : v >= r;
        }
        return v;
    }

    long long equality() {
        long long v = relational();
        while (preprocessor && (is("==") || is("!="))) {
            bool eq = is("==");
            ++pos;
            long long r = relational();
            v = eq ? v == r : v != r;
        }
        return v;
    }

    long long bit_and() {
        long long v = equality();
        while (is("&")) {
            ++pos;
            v &= equality();
        }
        return v;
    }

    long long bit_xor() {
        long long v = bit_and();
        while (is("^")) {
            ++pos;
            v ^= bit_and();
        }
        return v;
    }

    long long bit_or() {
        long long v = bit_xor();
        while (is("|")) {
            ++pos;
            v |= bit_xor();
        }
        return v;
    }

    long long logical_and() {
        long long v = bit_or();
        while (preprocessor && is("&&")) {
            ++pos;
            long long r = bit_or();
            v = v && r;
        }
        return v;
    }

    long long logical_or() {
        long long v = logical_and();
        while (preprocessor && is("||")) {
            ++pos;
            long long r = logical_and();
            v = v || r;
        }
        return v;
    }
};

} // namespace

long long evaluate_term(const std::vector<Token>& tokens, std::size_t& pos) {
    Evaluator e{tokens, pos, false};
    return e.bit_xor();
}

long long evaluate_expression(const std::vector<Token>& tokens, std::size_t& pos, bool preprocessor) {
    Evaluator e{tokens, pos, preprocessor};
    return e.logical_or();
}

} // namespace rc
