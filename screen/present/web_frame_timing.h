// When the page's one thread shows a frame and hands control back to the page. The program
// and the page share that thread: every hand-over costs a round through the page, and a
// frame is converted and copied to the canvas whole. So a changed surface is shown at once
// before a wait that lets the page draw anyway (a key, a sleep of a frame period or more),
// and otherwise at most once a frame period; a program that only polls hands over at most
// once a yield period. Pure bookkeeping: the web host asks and tells it the time.
#pragma once

#include <cstdint>

namespace lapscheme {

class WebFrameTiming {
  public:
    // A changed surface reaches the canvas at least this often while the program draws.
    static constexpr std::int64_t frame_period_ms = 16;
    // A program that only polls still lets the page take keys and show frames this often.
    static constexpr std::int64_t yield_period_ms = 10;

    // Whether a hand-over that sleeps delay_ms (0: a bare yield; until_key: until a key
    // comes) shows a changed surface at once rather than when a frame period has passed.
    static bool shows_at_once(bool until_key, int delay_ms);

    // A new run: its first look shows the surface whatever its generation.
    void run_started() { presented_any_ = false; }

    // Whether a look at now_ms shows the surface of this generation.
    bool frame_due(std::uint64_t generation, bool at_once, std::int64_t now_ms) const;
    void frame_shown(std::uint64_t generation, std::int64_t now_ms);

    // Whether a bare yield at now_ms hands control to the page.
    bool yield_due(std::int64_t now_ms) const { return now_ms - last_yield_ms_ >= yield_period_ms; }
    // Control came back from the page at now_ms.
    void resumed(std::int64_t now_ms) { last_yield_ms_ = now_ms; }

  private:
    std::uint64_t presented_generation_ = 0;
    bool presented_any_ = false;
    std::int64_t last_present_ms_ = 0;
    std::int64_t last_yield_ms_ = 0;
};

}  // namespace lapscheme
