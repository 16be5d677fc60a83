/*
 * Builds the engine services, publishes them through their static current pointers and drives them
 * one frame at a time. RunFrame drains input, advances the shared clocks, then hands the scaled
 * step to scenes and tweens and saves it up for the fixed steps; rendering comes last in window
 * mode. Headless runs take real time from a virtual counter instead of the steady clock, so each
 * frame has the configured length. Run repeats frames until a quit request sets the flag it
 * checks.
 */
#include "app/Application.hpp"
#include "app/Time.hpp"
#include "audio/AudioBackendFactory.hpp"
#include "platform/Log.hpp"
#include "render/Sprite.hpp"
#include "render/Video.hpp"
#include "scene/SafeCall.hpp"
#include "ui/PointerRouter.hpp"
#include <SDL2/SDL.h>
#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace Engine {

namespace {
Application* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
constexpr float kMaxWindowStep = 1.0f / 3.0f; // a stalled frame must not jump the game ahead

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

Application::Application(ApplicationConfig config) : _config(std::move(config)) {
    if (g_current) throw std::logic_error("Only one Application may run at a time");
    g_current = this;
    Time::SetCurrent(&_clocks);
    WallClock::SetCurrent(&_wallClock);
    // Kept in whole microseconds; RealNow divides by the same 1e6 to get seconds since start.
    _startCounter = static_cast<std::uint64_t>(SteadySeconds() * 1e6);

    _assets = std::make_unique<Assets>(_config.assetsRoot);
    Resources::SetCurrent(&_resources);
    _video = _config.headless
                 ? Video::CreateHeadless(_config.headlessWidth, _config.headlessHeight)
                 : Video::CreateWindowed(_config.title, _config.windowWidth, _config.windowHeight);
    _audio = AudioBackendFactory::CreateAudioBackend(_config.headless);
    _pointer = std::make_unique<PointerRouter>();
    _scheduler = std::make_unique<Scheduler>(_clocks);
    Scheduler::SetCurrent(_scheduler.get());
    _tweens = std::make_unique<TweenManager>();
    TweenManager::SetCurrent(_tweens.get());
    _scenes = std::make_unique<SceneManager>();
    SceneManager::SetCurrent(_scenes.get());
    // The loaders capture raw pointers to the assets and the audio backend, so both must exist by
    // now.
    RegisterLoaders();
    Log::Info(std::string("Application started (") + (_config.headless ? "headless" : "window") + ")");
}

Application::~Application() {
    // Coroutines first: they may still hold nodes, which must be alive while they unwind.
    _scheduler->Shutdown();
    _tweens->KillAll();
    _scenes->DestroyAll();
    // The scene, tween and scheduler pointers are each cleared before their service is freed, so
    // code running in its destructor finds null rather than a half-destroyed object.
    SceneManager::SetCurrent(nullptr);
    _scenes.reset();
    TweenManager::SetCurrent(nullptr);
    _tweens.reset();
    Scheduler::SetCurrent(nullptr);
    _scheduler.reset();
    _pointer.reset();
    _audio.reset();
    _video.reset();
    Resources::SetCurrent(nullptr);
    WallClock::SetCurrent(nullptr);
    Time::SetCurrent(nullptr);
    g_current = nullptr;
}

Application& Application::Current() {
    if (!g_current) throw std::logic_error("No application is running");
    return *g_current;
}

bool Application::HasCurrent() { return g_current != nullptr; }

void Application::RegisterLoaders() {
    const Assets* assets = _assets.get();
    _resources.RegisterLoader<nlohmann::ordered_json>(
        [assets](std::string_view path) -> std::shared_ptr<nlohmann::ordered_json> {
            auto doc = assets->LoadJson(path);
            return doc ? std::make_shared<nlohmann::ordered_json>(std::move(*doc)) : nullptr;
        });
    IAudioBackend* audio = _audio.get();
    _resources.RegisterLoader<AudioClip>(
        [assets, audio](std::string_view path) -> std::shared_ptr<AudioClip> {
            auto file = assets->Resolve(path, {".wav", ".ogg"});
            return file ? audio->LoadClip(*file) : nullptr;
        });
    RegisterSpriteLoader(_resources, *_assets);
}

double Application::RealNow() const {
    if (_config.headless) return _virtualRealTime;
    return SteadySeconds() - static_cast<double>(_startCounter) / 1e6;
}

void Application::ProcessInput() {
    _events.clear();
    _video->PollEvents(_events);
    _events.insert(_events.end(), _injected.begin(), _injected.end());
    _injected.clear();
    // Index loop: a handler may inject further events, which wait for the next frame.
    for (std::size_t i = 0; i < _events.size(); ++i) {
        const InputEvent e = _events[i];
        switch (e.type) {
        case InputEvent::Type::Quit: RequestQuit(); break;
        case InputEvent::Type::Pause: Pause(); break;
        case InputEvent::Type::Resume: Resume(); break;
        default: SafeCall("Pointer", [&] { _pointer->Dispatch(e, *_scenes); }); break;
        }
    }
}

std::uint64_t Application::AddFixedStep(std::function<void(float)> step) {
    // Ids start at 1, which leaves 0 free as the mark of a removed step.
    const auto id = _nextFixedId++;
    _fixedSteps.push_back(std::make_unique<FixedStep>(FixedStep{id, std::move(step)}));
    return id;
}

void Application::RemoveFixedStep(std::uint64_t id) {
    // While the steps run an entry is only marked, so a step may remove itself; it goes after the pass.
    for (auto& s : _fixedSteps)
        if (s->id == id) s->id = 0;
    if (!_runningFixedSteps) std::erase_if(_fixedSteps, [](const auto& s) { return s->id == 0; });
}

void Application::RunFixedStepsOnce(float step) {
    _runningFixedSteps = true;
    // Steps added during the pass wait for the next one.
    const std::size_t count = _fixedSteps.size();
    for (std::size_t i = 0; i < count; ++i) {
        FixedStep* s = _fixedSteps[i].get();
        // A step removed earlier in this pass has id 0 and is skipped at once.
        if (s->id != 0) SafeCall("FixedStep", [s, step] { s->step(step); });
    }
    _runningFixedSteps = false;
    std::erase_if(_fixedSteps, [](const auto& s) { return s->id == 0; });
}

void Application::RunFixedSteps() {
    const double step = _clocks.fixedDeltaTime;
    if (step <= 0.0) return;
    _fixedAccumulator += _clocks.deltaTime;
    int steps = 0;
    // With a 0.02 s step and 1/60 s frames at scale 1, the first frame runs no step; the second
    // has about 0.033 s, runs one and carries 0.013 s over.
    while (_fixedAccumulator >= step && steps < kMaxFixedStepsPerFrame) {
        _fixedAccumulator -= step;
        ++steps;
        RunFixedStepsOnce(static_cast<float>(step));
    }
    // Reaching the cap drops the backlog: a frame of 1/3 s holds 16 steps of 0.02 s, runs 8 and
    // forgets the rest, so slow steps cannot pile up ever more work.
    if (steps == kMaxFixedStepsPerFrame) _fixedAccumulator = 0.0;
}

void Application::RunFrame() {
    _renderedThisFrame = false;
    ProcessInput();
    float step = _config.headlessFrameStep;
    if (_config.headless) _virtualRealTime += step;
    // Checked after input, so a pause or resume event acts in the frame that brings it.
    if (_paused) {
        // A suspended app runs nothing; only real time goes on, as on the phone.
        _clocks.realtimeSinceStartup = RealNow();
        return;
    }
    if (!_config.headless) {
        const double now = RealNow();
        // Measured from the last frame, paused ones included, so the first step after a resume
        // does not cover the whole pause. The clamp limits only this step: after a 2 s stall,
        // scaled time at scale 1 moves 1/3 s while real time moves the full 2 s.
        step =
            static_cast<float>(std::clamp(now - _clocks.realtimeSinceStartup, 0.0, double(kMaxWindowStep)));
    }
    _clocks.Advance(step, RealNow());
    RunFixedSteps();
    _scenes->ProcessPendingLoad();
    _scenes->Update(_clocks.deltaTime);
    _scheduler->Update();
    _tweens->Update(_clocks.deltaTime, _clocks.unscaledDeltaTime);
    // Comes after scenes, tasks and tweens, which may still hold pointers to nodes destroyed this
    // frame.
    _scenes->FreeBuried();
    if (!_config.headless) {
        RenderNow();
        _video->Present();
    }
}

void Application::RenderNow() {
    _video->Render(*_scenes);
    _renderedThisFrame = true;
}

void Application::SaveScreenshot(const std::filesystem::path& file) {
    RenderNow();
    _video->SaveScreenshot(file);
}

int Application::Run() {
    while (!_quitting) {
        const double start = RealNow();
        RunFrame();
        // With vsync on, no sleep is added here. At 60 fps the budget is 16.7 ms, so a frame that
        // took 5 ms sleeps 11.7 ms.
        if (_vsyncCount == 0 && _targetFps > 0 && !_paused) {
            const double budget = 1.0 / _targetFps;
            const double spent = RealNow() - start;
            if (spent < budget) std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
        }
        // A paused frame returns early without presenting, so this sleep keeps the loop from
        // spinning.
        if (_paused) std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return 0;
}

void Application::RequestQuit() {
    if (_quitting) return;
    // Set before the broadcast, so a handler that asks to quit again returns at once. The frame
    // under way still finishes; Run tests the flag between frames.
    _quitting = true;
    Log::Info("Application quitting");
    _scenes->BroadcastQuit();
    _exitSource.Cancel();
}

void Application::Pause() {
    if (_paused) return;
    _paused = true;
    // A finger that was down when the app left the foreground never comes up here.
    _pointer->Cancel();
    _scenes->BroadcastPause(true);
}

void Application::Resume() {
    if (!_paused) return;
    _paused = false;
    _scenes->BroadcastPause(false);
}

void Application::SetVSyncCount(int count) {
    _vsyncCount = std::max(0, count);
    // The video is told only on or off; the stored count also decides whether Run sleeps.
    _video->SetVSync(_vsyncCount > 0);
}

void Application::SetKeepAwake(bool keepAwake) {
    _keepAwake = keepAwake;
    // Headless keeps the flag for KeepAwake but leaves SDL alone.
    if (_config.headless) return;
    if (keepAwake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

} // namespace Engine
