// Parameter entry in words, for a reader who cannot see row 3: which prompt is open and what
// it asks for, what is typed at it, a key the entry refused and a pair the program refused
// with row 4's reason. A pure rule; the page puts its sentences into the status line, the
// spoken log and the screen's name.
#pragma once

#include <string>
#include <string_view>

namespace lapscheme {

struct EntrySaid {
    enum class Kind {
        typing,   // what is typed so far: worth a polite word, not a line of the log
        prompt,   // a prompt has opened: said, and a line of the log
        refusal,  // a key or a pair refused: said at once, and a line of the log
    };
    std::string asks;  // what the open prompt asks for: "the number of poles"
    std::string said;  // "Z=36. Type the number of poles at p'= and press Enter."
    Kind kind = Kind::typing;
};

class EntryWords {
  public:
    // The entry at prompt holds text: it has just opened (a prompt other than the last one
    // heard, text empty), or a key or Backspace changed it.
    EntrySaid changed(std::string_view prompt, std::string_view text);
    // The entry at prompt refused key; its text stays as it was.
    EntrySaid key_refused(std::string_view prompt, char key);
    // The program refused the pair just entered for reason, as row 4 says it with what it
    // asks next. It stays said, a refusal, until something is typed at the prompt after it.
    EntrySaid pair_refused(double slot_count, double pole_count, std::string_view reason);

  private:
    std::string prompt_;
    std::string text_;
    std::string refusal_;
};

}  // namespace lapscheme
