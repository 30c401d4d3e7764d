// The message of each failure code and the two texts of the Yes/No report.
#include "screen/services/failure.h"

namespace lapscheme {

namespace {

std::string message_of(int code) {
    switch (code) {
        case illegal_function_call:
            return "Illegal function call";
        case overflow:
            return "Overflow";
        case subscript_out_of_range:
            return "Subscript out of range";
        default:
            return "Unprintable error";
    }
}

}  // namespace

Failure failure_of(int code, int step_number) {
    return Failure{code, step_number, message_of(code)};
}

std::string failure_caption(const Failure& failure) {
    return "Unhandled Error #" + std::to_string(failure.code);
}

std::string failure_text(const Failure& failure) {
    return "Line:" + std::to_string(failure.step_number) + "\n" + failure.message + "\nContinue?";
}

}  // namespace lapscheme
