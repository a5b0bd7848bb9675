// How much of the code under test a fuzzer has reached, for a build with BRACKENFELL_FUZZ_COVERAGE: the compiler makes
// every basic block of that code call in here, and the program writes the count of distinct blocks reached every ten
// seconds and as it ends, so that a longer run shows whether it still finds new paths or has levelled off.
//
//   coverage: 18342 blocks after 120 s

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace {

/// Far more than the blocks of any code under test, so that the table never fills: a block found beyond that goes
/// uncounted.
constexpr size_t kSlots = size_t{1} << 22;
constinit std::atomic<uintptr_t> slots[kSlots]{};
constinit std::atomic<long> reached{0};

__attribute__((no_sanitize("address", "undefined"))) void Reach(uintptr_t block) {
    for (size_t probe = (block * 0x9E3779B97F4A7C15u) >> 42, tries = 0; tries < 64;
         ++tries, probe = (probe + 1) % kSlots) {
        uintptr_t held = slots[probe].load(std::memory_order_relaxed);
        if (held == block) return;
        if (held == 0 && slots[probe].compare_exchange_strong(held, block, std::memory_order_relaxed)) {
            reached.fetch_add(1, std::memory_order_relaxed);
            return;
        }
        if (held == block) return;
    }
}

/// Writes the count while the program runs and once more at its end.
struct Reporter {
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    Reporter() {
        std::thread([this] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::seconds(10));
                Write();
            }
        }).detach();
    }
    ~Reporter() { Write(); }
    void Write() const {
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        fprintf(stderr, "coverage: %ld blocks after %.0f s\n", reached.load(), seconds);
    }
} reporter;

}  // namespace

extern "C" __attribute__((no_sanitize("address", "undefined"))) void __sanitizer_cov_trace_pc() {
    Reach(reinterpret_cast<uintptr_t>(__builtin_return_address(0)));
}
