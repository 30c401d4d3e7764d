// The source line of a program step, for the "Line:" of a failure report. The compiler's
// own line of the outermost call site, taken through a default argument, as
// std::source_location does; the web build's C++ library has no <source_location>.
#pragma once

namespace lapscheme {

class SourceLine {
  public:
    // As a default argument, names the line of the call that left it out.
    static constexpr SourceLine current(int line = __builtin_LINE()) noexcept {
        return SourceLine(line);
    }
    constexpr SourceLine() noexcept = default;
    constexpr int line() const noexcept { return line_; }

  private:
    constexpr explicit SourceLine(int line) noexcept : line_(line) {}
    int line_ = 0;
};

}  // namespace lapscheme
