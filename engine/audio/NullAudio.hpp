#pragma once

#include "audio/IAudioBackend.hpp"

#include <string>
#include <vector>

namespace Engine {

/// The silent backend for headless runs and tests, and the fallback when there is no audio device. It
/// keeps the same state a real backend would and records every call, so tests can check what was asked.
/// Calls with a null clip are recorded too (with an empty name) and change nothing. Music never ends by
/// itself here: there is no clock behind it.
class NullAudio : public IAudioBackend {
public:
    struct Call {
        std::string Method; ///< the backend method's name, e.g. "PlayMusic"
        std::string Clip;   ///< the clip's name; for LoadClip the file asked for; empty when none
        bool Loop = false;  ///< PlayMusic's loop flag, SetMusicMuted's flag
        float Value = 0.0f; ///< the volume given to PlayOneShot and the Set…Volume methods

        bool operator==(const Call&) const = default;
    };

    std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file) override;
    void PlayMusic(std::shared_ptr<AudioClip> clip, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void SetMusicMuted(bool muted) override;
    bool IsMusicPlaying() const override;
    std::shared_ptr<AudioClip> CurrentMusic() const override;
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volume) override;
    void SetEffectsVolume(float volume) override;

    float MusicVolume() const { return _musicVolume; }
    bool IsMusicMuted() const { return _musicMuted; }
    bool IsMusicLooping() const { return _musicLoop; }
    float EffectsVolume() const { return _effectsVolume; }
    /// Only the calls of one method, in order.
    std::vector<Call> CallsOf(std::string_view method) const;

    std::vector<Call> Calls;

private:
    std::shared_ptr<AudioClip> _music;
    bool _musicLoop = false;
    bool _musicMuted = false;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
};

} // namespace Engine
