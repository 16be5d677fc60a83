#include "support/AllocationCounter.hpp"
#include <cstdlib>
#include <new>

namespace {
thread_local std::size_t allocations = 0;

void* Allocate(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
} // namespace

// Every test binary allocation goes through here so a test can see what a call allocates.
// The nothrow forms are replaced too (std::stable_sort's buffer uses them): any form left to the
// runtime would pair its new with our free, which the address sanitizer rightly reports.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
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

namespace TestSupport {

AllocationCounter::AllocationCounter() : _start(allocations) {}
std::size_t AllocationCounter::Count() const { return allocations - _start; }

} // namespace TestSupport
