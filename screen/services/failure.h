// A failed program step as a value: its code, the step it failed in and the message for the
// code. Hosts show it as the Yes/No report; tools and tests read its fields instead of
// reading the report's texts back.
#pragma once

#include <string>

namespace lapscheme {

// Failure codes the program can reach.
inline constexpr int illegal_function_call = 5;
inline constexpr int overflow = 6;
inline constexpr int subscript_out_of_range = 9;

struct Failure {
    int code = 0;
    int step_number = 0;  // the number "Line:" shows
    std::string message;  // "Illegal function call"
};

// The failure with the message of its code.
Failure failure_of(int code, int step_number);

// The report's caption: "Unhandled Error #5".
std::string failure_caption(const Failure& failure);

// The report's text, one line each: "Line:55", the message and "Continue?".
std::string failure_text(const Failure& failure);

}  // namespace lapscheme
