#include "Core/@System/SoundSystem.hpp"
#include "app/Application.hpp"

namespace Brimhold {

namespace {
Engine::IAudioBackend* Audio() {
    return Engine::Application::HasCurrent() ? &Engine::Application::Current().GetAudio() : nullptr;
}
} // namespace

void SoundSystem::Init() {
    if (Engine::SceneManager::HasCurrent()) {
        auto& scenes = Engine::SceneManager::Current();
        scenes.PersistentRoot().AddChild("SoundSystem");
    }
    if (auto* audio = Audio()) audio->SetMusicVolume(BgmVolume);
}

void SoundSystem::PlayBgm(const std::shared_ptr<Engine::AudioClip>& clip) {
    auto* audio = Audio();
    if (!clip || !audio) return;
    if (clip == _bgmClip && audio->IsMusicPlaying()) return;
    _bgmClip = clip;
    audio->PlayMusic(clip, true);
}

void SoundSystem::StopBgm() {
    if (auto* audio = Audio()) audio->StopMusic();
    _bgmClip.reset();
}

void SoundSystem::PlaySfx(const std::shared_ptr<Engine::AudioClip>& clip) {
    auto* audio = Audio();
    if (!clip || !audio) return;
    audio->PlayOneShot(clip, 1.0f);
}

} // namespace Brimhold
