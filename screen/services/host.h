// The seam between the screen services and the outside world: the clock, sleeping,
// the caption, the Yes/No failure report. The window host drives a real window; the
// headless host runs on a virtual clock with scripted keys (tests, lapscheme-render); the
// web host runs in a browser page, where every wait hands control back to the page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/services/failure.h"

namespace lapscheme {

class Host {
  public:
    virtual ~Host() = default;

    // Milliseconds since the start of the process (virtual time on the headless host).
    virtual std::int64_t now_ms() = 0;

    // Sleeps for delay_ms; 0 only yields the processor. May return early when wake()
    // is called, so that a close request ends a wait at once.
    virtual void sleep_ms(int delay_ms) = 0;

    // One round of a loop that waits for a key (number entry, the key after the drawing,
    // the closing prompt); every caller polls the key queue and the exit request after it.
    // The window host sleeps until a key or an exit request arrives (delay_ms is then only
    // the virtual time a round takes); the headless host advances its clock by delay_ms and
    // ends the run here when no scripted key is left.
    virtual void wait_for_key_ms(int delay_ms) = 0;

    // One round of the hold of a paused program: returns once woken (the key that resumes,
    // an exit request) or earlier; the caller looks at the pause and the exit request
    // after it and waits again while still paused. Never returns at once without reason:
    // a loop around it must not spin.
    virtual void wait_while_paused() = 0;

    // Interrupts a sleep of the program thread; any thread may call it.
    virtual void wake() = 0;

    // The window caption; called on the program thread, applied by the host.
    virtual void set_caption(const std::string& caption) = 0;

    // The Yes/No report of a failed step. Blocks the program thread; true for Yes.
    virtual bool ask_continue(const Failure& failure) = 0;

    // Number entry refused a typed character at prompt: it would not begin a number. A
    // window shows nothing for it; a tool that typed the keys may name them.
    virtual void entry_refused(std::string_view /*prompt*/, char /*key*/) {}

    // Number entry at prompt holds text: the prompt has just opened (text empty), or a key
    // or Backspace changed it. The screen shows it already; the page also says it in words.
    virtual void entry_changed(std::string_view /*prompt*/, std::string_view /*text*/) {}
};

}  // namespace lapscheme
