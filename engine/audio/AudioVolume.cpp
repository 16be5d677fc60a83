/*
 * Limits a volume to 0..1, testing NaN separately because ordered comparisons with it are false.
 */
#include "audio/AudioVolume.hpp"

#include <cmath>

namespace Engine {

float AudioVolume::Clamp(float volume) {
    if (std::isnan(volume) || volume <= 0.0f) return 0.0f;
    return volume >= 1.0f ? 1.0f : volume;
}

} // namespace Engine
