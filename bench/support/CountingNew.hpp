#pragma once
// Counts heap allocations for the benchmarks that report them. Include it in exactly one file of a
// benchmark program: it replaces the global operator new and delete (every form, so each new is
// paired with its delete) for that whole program.
#include <atomic>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace BenchSupport {

inline std::atomic<long long> g_allocations{0};
// Call stacks still to print (see TraceAllocations); thread_local so the printing cannot recurse.
inline std::atomic<int> g_traceLeft{0};
inline thread_local bool t_tracing = false;

// Allocations so far in this process.
inline long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

// Prints the call stacks of the next allocations to stderr, at most the number in the environment
// variable BRIMHOLD_ALLOC_TRACE (none when unset). A benchmark arms it after its warm-up to show
// what its measured loop still allocates; symbolise the addresses with addr2line.
inline void TraceAllocations() {
    if (const char* n = std::getenv("BRIMHOLD_ALLOC_TRACE")) g_traceLeft = std::atoi(n);
}

inline void StopTracing() { g_traceLeft = 0; }

inline void PrintStack() {
    if (t_tracing || g_traceLeft.load(std::memory_order_relaxed) <= 0) return;
    t_tracing = true;
    if (g_traceLeft.fetch_sub(1) > 0) {
        void* frames[32];
        const int depth = backtrace(frames, 32);
        static const char rule[] = "--- allocation\n";
        (void)!write(2, rule, sizeof rule - 1);
        backtrace_symbols_fd(frames, depth, 2);
    }
    t_tracing = false;
}

} // namespace BenchSupport

// The replacements pair malloc with free on purpose; the compiler cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    BenchSupport::g_allocations.fetch_add(1, std::memory_order_relaxed);
    BenchSupport::PrintStack();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    BenchSupport::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

#pragma GCC diagnostic pop
