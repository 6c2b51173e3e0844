#pragma once
// Integer expressions of resource scripts and of #if lines.
#include "script_reader.h"

namespace rc {

// Evaluates the expression at `pos` (C precedence; NOT as bitwise not) in
// 32-bit arithmetic that wraps around, and leaves `pos` after it. In the
// preprocessor, unknown names are 0; elsewhere they are an error. A division
// by zero, a quotient with no 32-bit value and parentheses nested too deeply
// throw ScriptError naming the line.
std::int32_t evaluate_expression(const std::vector<Token>& tokens, std::size_t& pos, bool preprocessor);

// The same, stopping at a top-level "|" (one term of a style list).
std::int32_t evaluate_term(const std::vector<Token>& tokens, std::size_t& pos);

} // namespace rc
