#pragma once

namespace Engine {

/// Volume rules shared by the backends.
class AudioVolume {
public:
    /// Into 0..1; NaN becomes 0 so a bad settings value cannot reach the mixer.
    static float Clamp(float volume);
};

} // namespace Engine
