#pragma once
#include "app/Clocks.hpp"
#include "task/Scheduler.hpp"

namespace SaveTests {

// The frame loop in miniature: 60 frames per second of virtual real time.
class FrameLoop {
public:
    FrameLoop() { Engine::Scheduler::SetCurrent(&_scheduler); }
    ~FrameLoop() {
        _scheduler.Shutdown();
        Engine::Scheduler::SetCurrent(nullptr);
    }
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Runs frames until real time since start has reached `seconds`.
    void RunUntil(double seconds) {
        while (_clocks.realtimeSinceStartup < seconds) {
            ++_frames;
            _clocks.Advance(1.0f / 60.0f, static_cast<double>(_frames) / 60.0);
            _scheduler.Update();
        }
    }
    double Now() const { return _clocks.realtimeSinceStartup; }

private:
    Engine::Clocks _clocks;
    Engine::Scheduler _scheduler{_clocks};
    long long _frames = 0;
};

} // namespace SaveTests
