#pragma once

#include "audio/IAudioBackend.hpp"

#include <memory>

namespace Engine {

/// The real backend over SDL_mixer. Every sound is decoded into memory once; music plays on a channel
/// of its own, so muting is a volume of 0 and the track keeps its place. Effects share the other
/// channels; when all are busy the oldest effect gives way.
/// Clips must come from this backend's LoadClip (their data is SDL_mixer's).
class SdlMixerAudio : public IAudioBackend {
public:
    /// Opens the default audio device; nullptr, with a warning in the log, when there is none.
    static std::unique_ptr<SdlMixerAudio> Create();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file) override;
    void PlayMusic(std::shared_ptr<AudioClip> clip, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void SetMusicMuted(bool muted) override;
    bool IsMusicPlaying() const override;
    std::shared_ptr<AudioClip> CurrentMusic() const override;
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volume) override;
    void SetEffectsVolume(float volume) override;

private:
    SdlMixerAudio() = default;
    void ApplyMusicVolume() const;
    int FreeEffectChannel() const;

    std::shared_ptr<AudioClip> _music;
    float _musicVolume = 1.0f;
    bool _musicMuted = false;
    float _effectsVolume = 1.0f;
    int _frequency = 0;
    int _channels = 0;
    int _bytesPerSample = 0;
};

} // namespace Engine
