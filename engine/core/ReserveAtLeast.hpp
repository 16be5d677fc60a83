#pragma once
#include <algorithm>
#include <cstddef>

namespace Engine {

// Makes room for at least `count` elements, at least doubling when it grows, so a list that follows
// a growing field reallocates a handful of times and then keeps its capacity.
template <class Vector>
void ReserveAtLeast(Vector& list, std::size_t count) {
    if (list.capacity() < count) list.reserve(std::max(count, list.capacity() * 2));
}

} // namespace Engine
