#pragma once
#include <cstddef>

namespace TestSupport {

// Counts the heap allocations (operator new) made on this thread while it lives.
class AllocationCounter {
public:
    AllocationCounter();
    std::size_t Count() const;

private:
    std::size_t _start;
};

} // namespace TestSupport
