/*
 * Drives the current application's audio backend, and does nothing to it when no application is
 * current. Init subscribes to MenuSystem's music setting and the mute follows each change, while
 * the effects setting is read at every PlaySfx.
 */
#include "Core/@System/SoundSystem.hpp"
#include "Core/@System/MenuSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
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
    _menu = &SystemRegistry::Get<MenuSystem>();
    _menu->OnBgmChanged.Subscribe([this] { ApplyBgmMute(); });
    // The event reports only later changes, so the present setting is applied once here.
    ApplyBgmMute();
}

void SoundSystem::ApplyBgmMute() {
    if (auto* audio = Audio()) audio->SetMusicMuted(!_menu->BGM());
}

void SoundSystem::PlayBgm(const std::shared_ptr<Engine::AudioClip>& clip) {
    auto* audio = Audio();
    if (!clip || !audio) return;
    // A clip that is remembered but no longer playing is started again.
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
    // The menu pointer is null until Init has run, so earlier effects are dropped.
    if (!clip || !audio || !_menu || !_menu->SFX()) return;
    audio->PlayOneShot(clip, 1.0f);
}

} // namespace Brimhold
