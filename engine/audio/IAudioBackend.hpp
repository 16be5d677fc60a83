#pragma once

#include "audio/AudioClip.hpp"

#include <filesystem>
#include <memory>

namespace Engine {

/// Music (one track at a time) and overlapping one-shot effects. Volumes are 0..1 and clamped.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    /// Loads a sound file; nullptr (with a warning in the log) when it is missing or unreadable.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file) = 0;

    /// Replaces the current music and plays it from the start; a null clip does nothing.
    virtual void PlayMusic(std::shared_ptr<AudioClip> clip, bool loop) = 0;
    /// Stops the music and forgets its clip.
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    /// Muted music keeps running silently and is heard again where it has got to.
    virtual void SetMusicMuted(bool muted) = 0;
    /// True while the music runs, muted or not; false once a non-looping track has ended.
    virtual bool IsMusicPlaying() const = 0;
    virtual std::shared_ptr<AudioClip> CurrentMusic() const = 0;

    /// Plays the clip once over whatever else is sounding, at `volume` times the effects volume.
    virtual void PlayOneShot(std::shared_ptr<AudioClip> clip, float volume) = 0;
    virtual void SetEffectsVolume(float volume) = 0;
};

} // namespace Engine
