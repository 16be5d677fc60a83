#include "Core/@System/TimeSystem.hpp"
#include "app/WallClock.hpp"
#include "platform/Log.hpp"
#include "scene/Component.hpp"
#include "scene/Node.hpp"
#include "scene/SceneManager.hpp"
#include "task/Await.hpp"
#include "task/Scheduler.hpp"
#include <exception>
#include <string>

namespace Brimhold {

static_assert(TimeSystem::TicksPerSecond == Engine::WallClock::TicksPerSecond);

// Lives on a node kept across scenes, so the quit reaches the time system whatever scene is up.
class TimeSystem::QuitHook : public Engine::Component {
public:
    explicit QuitHook(TimeSystem& owner) : _owner(owner) {}

protected:
    void OnApplicationQuit() override { _owner.HandleQuit(); }

private:
    TimeSystem& _owner;
};

TimeSystem::~TimeSystem() {
    // The loop and the hook point at this object; neither may outlive it.
    StopWatch();
    if (Engine::Node* node = _quitHook.Get()) node->Destroy();
}

void TimeSystem::Init() {
    _cts.emplace();
    if (Engine::Scheduler::HasCurrent()) WatchLoopAsync(_cts->Token()).Forget();
    if (Engine::SceneManager::HasCurrent()) HookQuit();
}

TimeDTO TimeSystem::CreateDefault() {
    TimeDTO record;
    record.LastDailyTicks = NowTicks();
    return record;
}

std::int64_t TimeSystem::NowTicks() const { return Engine::WallClock::Current().UtcNowTicks(); }

std::int64_t TimeSystem::NextDailyResetTicks() const { return (UtcDate(NowTicks()) + 1) * TicksPerDay; }

bool TimeSystem::IsDayPassed(std::int64_t lastTicks) const {
    const std::int64_t now = NowTicks();
    return lastTicks < now && UtcDate(now) > UtcDate(lastTicks);
}

void TimeSystem::CheckDailyReset() {
    if (!IsDayPassed(_data->LastDailyTicks)) return;
    _data->LastDailyTicks = NowTicks();
    WriteNow();
    Engine::Log::Info("[TimeSystem] A new UTC day began: daily reset");
    OnDayPassed.Invoke();
}

void TimeSystem::HandleQuit() {
    const std::int64_t now = NowTicks();
    const std::int64_t stored = _data->LastDailyTicks;
    if (now > stored && UtcDate(now) == UtcDate(stored)) _data->LastDailyTicks = now;
    StopWatch();
    if (Engine::Node* node = _quitHook.Get()) node->Destroy();
    _quitHook.Reset();
    WriteNow();
}

std::int64_t TimeSystem::UtcDate(std::int64_t ticks) {
    const std::int64_t day = ticks / TicksPerDay;
    return (ticks % TicksPerDay < 0) ? day - 1 : day;
}

Engine::Task<void> TimeSystem::WatchLoopAsync(Engine::CancellationToken token) {
    for (;;) {
        co_await Engine::Delay(WatchPeriod, Engine::Clock::Real, token);
        try {
            CheckDailyReset();
        } catch (const std::exception& e) {
            // A failing day-event handler must not stop tomorrow's reset.
            Engine::Log::Error(std::string("[TimeSystem] Daily reset handler failed: ") + e.what());
        }
    }
}

void TimeSystem::HookQuit() {
    Engine::Node& node = Engine::SceneManager::Current().PersistentRoot().AddChild("TimeSystem");
    node.AddComponent<QuitHook>(*this);
    _quitHook.Reset(&node);
}

void TimeSystem::StopWatch() {
    if (!_cts) return;
    _cts->Cancel();
    _cts.reset();
}

void TimeSystem::WriteNow() {
    try {
        MarkDirty(SavePriority::Immediate);
    } catch (const std::exception&) {
        // The save system has logged the write error and keeps the record dirty, so the next
        // flush retries it; the day change itself must still be announced.
    }
}

} // namespace Brimhold
