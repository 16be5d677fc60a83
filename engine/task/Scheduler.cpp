#include "task/Scheduler.hpp"
#include "task/CompletionSource.hpp"
#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {
Scheduler* g_current = nullptr;
}

Scheduler::Scheduler(const Clocks& clocks) : _clocks(clocks) {}

Scheduler::~Scheduler() {
    Shutdown();
    if (g_current == this) g_current = _previous;
}

Scheduler& Scheduler::Current() {
    if (!g_current)
        throw std::logic_error("No scheduler is running: a delay was awaited outside the frame loop");
    return *g_current;
}

bool Scheduler::HasCurrent() { return g_current != nullptr; }

void Scheduler::SetCurrent(Scheduler* scheduler) {
    if (scheduler && scheduler != g_current) scheduler->_previous = g_current;
    g_current = scheduler;
}

std::shared_ptr<Scheduler::Wait> Scheduler::Park(std::shared_ptr<Wait> wait) {
    wait->addedFrame = _clocks.frameCount;
    if (wait->token.CanBeCancelled()) {
        // A plain pointer (no allocation): the registration is always removed before the wait
        // leaves the scheduler's lists, so the callback never outlives it.
        Wait* raw = wait.get();
        wait->registration = wait->token.Register([raw] { raw->cancelled = true; });
    }
    _waits.push_back(wait);
    return wait;
}

std::shared_ptr<Scheduler::Wait> Scheduler::AddDelay(std::coroutine_handle<> handle, Clock clock,
                                                     double seconds, CancellationToken token) {
    auto wait = NewWait();
    wait->handle = handle;
    wait->clock = clock;
    wait->due = _clocks.Now(clock) + std::max(0.0, seconds);
    wait->token = std::move(token);
    return Park(std::move(wait));
}

std::shared_ptr<Scheduler::Wait> Scheduler::AddNextFrame(std::coroutine_handle<> handle,
                                                         CancellationToken token) {
    auto wait = NewWait();
    wait->handle = handle;
    wait->due = -1.0;
    wait->token = std::move(token);
    return Park(std::move(wait));
}

std::shared_ptr<Scheduler::Wait> Scheduler::NewWait() {
    if (_freeWaits.empty()) return std::make_shared<Wait>();
    auto wait = std::move(_freeWaits.back());
    _freeWaits.pop_back();
    *wait = Wait{};
    return wait;
}

bool Scheduler::IsDue(const Wait& wait) const {
    if (wait.cancelled) return true;
    // A wait never resumes in the frame it was parked, so a zero delay still yields once.
    if (wait.addedFrame >= _clocks.frameCount) return false;
    if (wait.due < 0.0) return true;
    return _clocks.Now(wait.clock) >= wait.due;
}

void Scheduler::Update() {
    // The spare list keeps its capacity between frames; a nested call finds it taken and uses its own.
    std::vector<std::shared_ptr<Wait>> due;
    due.swap(_spareDue);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _waits.size(); ++i) {
        if (IsDue(*_waits[i]))
            due.push_back(std::move(_waits[i]));
        else if (kept++ != i)
            _waits[kept - 1] = std::move(_waits[i]);
    }
    _waits.resize(kept);
    for (auto& wait : due) {
        wait->token.Unregister(wait->registration);
        wait->handle.resume();
        // Nobody else holds it once its awaiter is gone: keep it for the next wait.
        if (wait.use_count() == 1 && _freeWaits.size() < kMaxFreeWaits) _freeWaits.push_back(std::move(wait));
    }
    due.clear();
    _spareDue.swap(due);
}

void Scheduler::TrackCompletionSource(const std::shared_ptr<CompletionSourceBase>& source) {
    std::erase_if(_sources, [](const auto& weak) { return weak.expired(); });
    _sources.push_back(source);
}

void Scheduler::Shutdown() {
    // Resuming a cancelled wait can park new waits or finish others, so repeat until quiet.
    for (int round = 0; round < 1000 && (!_waits.empty() || !_sources.empty()); ++round) {
        auto waits = std::move(_waits);
        _waits.clear();
        for (auto& wait : waits) {
            wait->cancelled = true;
            wait->token.Unregister(wait->registration);
            wait->handle.resume();
        }
        auto sources = std::move(_sources);
        _sources.clear();
        for (auto& weak : sources)
            if (auto source = weak.lock()) source->CancelPending();
    }
}

} // namespace Engine
