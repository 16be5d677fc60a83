#include "Rng.hpp"

namespace GenSprites {

std::uint32_t Rng::Next() {
    // xorshift32: tiny, fast and the same everywhere.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state;
}

} // namespace GenSprites
