#pragma once
#include "Core/@System/SystemBase.hpp"
#include "audio/AudioClip.hpp"
#include <memory>

namespace Brimhold {

class MenuSystem;

// One looping music track and overlapping one-shot effects, on a node kept across scenes,
// muted and switched off by the player's settings.
class SoundSystem : public SystemBase {
public:
    static constexpr float BgmVolume = 0.5f;

    void Init() override;

    // A missing clip does nothing; the clip already playing is not restarted.
    void PlayBgm(const std::shared_ptr<Engine::AudioClip>& clip);
    void StopBgm();
    void PlaySfx(const std::shared_ptr<Engine::AudioClip>& clip);

    std::shared_ptr<Engine::AudioClip> CurrentBgm() const { return _bgmClip; }

private:
    // The music keeps running while muted, so turning it back on resumes mid-track.
    void ApplyBgmMute();

    std::shared_ptr<Engine::AudioClip> _bgmClip;
    MenuSystem* _menu = nullptr;
};

} // namespace Brimhold
