#pragma once
#include "app/ApplicationConfig.hpp"
#include "app/Clocks.hpp"
#include "app/WallClock.hpp"
#include "assets/Assets.hpp"
#include "assets/Resources.hpp"
#include "audio/IAudioBackend.hpp"
#include "render/InputEvent.hpp"
#include "scene/SceneManager.hpp"
#include "task/CancellationSource.hpp"
#include "task/Scheduler.hpp"
#include "tween/TweenManager.hpp"
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Video;
class PointerRouter;

// Owns the engine services in start order and runs the frame loop.
//
// One frame, in this order (battle timing depends on it):
//   1. input events (pointer routing, pause/resume/quit)
//   2. clocks: unscaled step, scaled step = unscaled x time scale, real time since start
//   3. fixed steps (physics) for every whole fixed step of scaled time accumulated
//   4. a scene load requested during the previous frame takes effect
//   5. scene update: every live component's Update (kept nodes first, then the scene)
//   6. task resumptions (delays, frame yields) on the scheduler
//   7. tweens
//   8. nodes destroyed during the frame are freed
//   9. render and present (window every frame; headless only when a screenshot is asked)
// While paused (the app is in the background) a frame only reads input and lets real time pass.
class Application {
public:
    explicit Application(ApplicationConfig config);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();
    static bool HasCurrent();

    // Runs one frame. Headless always steps the configured virtual frame length.
    void RunFrame();
    // Window mode: runs frames until quit, pacing to the target frame rate. Returns the exit code.
    int Run();

    void RequestQuit();
    bool IsQuitting() const { return _quitting; }
    void Pause();
    void Resume();
    bool IsPaused() const { return _paused; }
    // Cancelled when the application quits.
    CancellationToken ExitToken() const { return _exitSource.Token(); }

    // Frame settings.
    void SetTargetFrameRate(int fps) { _targetFps = fps; }
    int TargetFrameRate() const { return _targetFps; }
    void SetVSyncCount(int count);
    int VSyncCount() const { return _vsyncCount; }
    void SetKeepAwake(bool keepAwake);
    bool KeepAwake() const { return _keepAwake; }

    // Fixed-step callbacks (the physics world registers one).
    std::uint64_t AddFixedStep(std::function<void(float)> step);
    void RemoveFixedStep(std::uint64_t id);

    // Queue input as if it came from the device (the headless driver uses this).
    void InjectEvent(const InputEvent& event) { _injected.push_back(event); }
    void RenderNow();
    void SaveScreenshot(const std::filesystem::path& file);

    bool IsHeadless() const { return _config.headless; }
    const ApplicationConfig& Config() const { return _config; }
    Clocks& GetClocks() { return _clocks; }
    WallClock& GetWallClock() { return _wallClock; }
    Scheduler& GetScheduler() { return *_scheduler; }
    TweenManager& GetTweens() { return *_tweens; }
    SceneManager& GetScenes() { return *_scenes; }
    Resources& GetResources() { return _resources; }
    const Assets& GetAssets() const { return *_assets; }
    IAudioBackend& GetAudio() { return *_audio; }
    Video& GetVideo() { return *_video; }
    PointerRouter& GetPointer() { return *_pointer; }

private:
    void ProcessInput();
    void RunFixedSteps();
    void RunFixedStepsOnce(float step);
    double RealNow() const;
    void RegisterLoaders();

    ApplicationConfig _config;
    Clocks _clocks;
    WallClock _wallClock;
    std::unique_ptr<Assets> _assets;
    Resources _resources;
    std::unique_ptr<Video> _video;
    std::unique_ptr<IAudioBackend> _audio;
    std::unique_ptr<PointerRouter> _pointer;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<SceneManager> _scenes;
    CancellationSource _exitSource;
    struct FixedStep {
        std::uint64_t id;
        std::function<void(float)> step;
    };

    std::vector<InputEvent> _injected;
    std::vector<InputEvent> _events; // reused each frame
    // Entries are boxed so a step added while the steps run cannot move the one running.
    std::vector<std::unique_ptr<FixedStep>> _fixedSteps;
    bool _runningFixedSteps = false;
    std::uint64_t _nextFixedId = 1;
    double _fixedAccumulator = 0.0;
    double _virtualRealTime = 0.0;
    std::uint64_t _startCounter = 0;
    int _targetFps = 60;
    int _vsyncCount = 1;
    bool _keepAwake = false;
    bool _quitting = false;
    bool _paused = false;
    bool _renderedThisFrame = false;
};

} // namespace Engine
