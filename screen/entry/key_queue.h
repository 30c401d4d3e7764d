// The key queue between the window thread (which types) and the program thread (which
// reads): a ring of 16 entries with one always left empty, so at most 15 keys wait.
// Single producer, single consumer: the producer alone writes the tail, the consumer the head.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace lapscheme {

struct KeyEntry {
    std::uint8_t character = 0;
    std::uint8_t scan_code = 0;
};

class KeyQueue {
  public:
    static constexpr unsigned entry_count = 16;

    // Producer side. False when the queue is full and the key is lost.
    bool push(KeyEntry key) {
        const unsigned tail = tail_.load(std::memory_order_relaxed);
        const unsigned next = (tail + 1) % entry_count;
        if (next == head_.load(std::memory_order_acquire)) return false;
        entries_[tail].character.store(key.character, std::memory_order_relaxed);
        entries_[tail].scan_code.store(key.scan_code, std::memory_order_relaxed);
        tail_.store(next, std::memory_order_release);
        return true;
    }

    // Consumer side. False when the queue is empty.
    bool pop(KeyEntry& key) {
        const unsigned head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return false;
        key.character = entries_[head].character.load(std::memory_order_relaxed);
        key.scan_code = entries_[head].scan_code.load(std::memory_order_relaxed);
        head_.store((head + 1) % entry_count, std::memory_order_release);
        return true;
    }

    // Producer side: true when a push would lose its key.
    bool full() const {
        const unsigned next = (tail_.load(std::memory_order_relaxed) + 1) % entry_count;
        return next == head_.load(std::memory_order_acquire);
    }

    bool empty() const {
        return head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_acquire);
    }

  private:
    struct Slot {
        std::atomic<std::uint8_t> character{0};
        std::atomic<std::uint8_t> scan_code{0};
    };
    std::array<Slot, entry_count> entries_{};
    std::atomic<unsigned> head_{0};
    std::atomic<unsigned> tail_{0};
};

}  // namespace lapscheme
