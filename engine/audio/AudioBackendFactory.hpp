#pragma once

#include "audio/IAudioBackend.hpp"

#include <memory>

namespace Engine {

/// Chooses the audio backend at start.
class AudioBackendFactory {
public:
    /// Headless runs get NullAudio; the window build gets SDL_mixer, or NullAudio (with a warning in
    /// the log) when no audio device can be opened, since a missing device must not stop the game.
    static std::unique_ptr<IAudioBackend> CreateAudioBackend(bool headless);
};

} // namespace Engine
