#include "Core/@System/OfflineSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/TimeSystem.hpp"
#include "app/Application.hpp"
#include "task/Await.hpp"
#include "task/Scheduler.hpp"
#include <algorithm>
#include <exception>
#include <limits>

namespace Brimhold {

static_assert(OfflineSystem::TicksPerSecond == TimeSystem::TicksPerSecond);

namespace {

constexpr std::uint64_t MinClaimTicks = OfflineSystem::MinClaimSeconds * OfflineSystem::TicksPerSecond;
constexpr std::int64_t MaxOfflineTicks = OfflineSystem::MaxOfflineSeconds * OfflineSystem::TicksPerSecond;

} // namespace

OfflineSystem::~OfflineSystem() {
    // The watch points at this object and must not outlive it.
    StopWatch();
}

OfflineDTO OfflineSystem::CreateDefault() {
    _createdDefault = true;
    OfflineDTO record;
    record.TimeStamp = NowTicks();
    return record;
}

void OfflineSystem::Init() {
    // Written at once: a first start killed before any flush would otherwise restart the timer
    // from the next launch, and an unwritten stamp is one a rolled-back clock cannot be caught by.
    if (_createdDefault) WriteNow();
    StartWatch();
}

std::int64_t OfflineSystem::FullAtTicks() const {
    const std::int64_t stamp = _data->TimeStamp;
    if (stamp > std::numeric_limits<std::int64_t>::max() - MaxOfflineTicks)
        return std::numeric_limits<std::int64_t>::max();
    return stamp + MaxOfflineTicks;
}

bool OfflineSystem::IsClaimable() const {
    if (_data->TamperDetected) return false;
    const auto elapsed = ElapsedTicks();
    return elapsed && *elapsed >= MinClaimTicks;
}

std::int64_t OfflineSystem::ClaimableSeconds() const {
    if (!IsClaimable()) return 0;
    const std::uint64_t seconds = *ElapsedTicks() / static_cast<std::uint64_t>(TicksPerSecond);
    return static_cast<std::int64_t>(std::min<std::uint64_t>(seconds, MaxOfflineSeconds));
}

std::int64_t OfflineSystem::Claim() {
    if (_data->TamperDetected) return 0;
    const auto elapsed = ElapsedTicks();
    if (!elapsed) {
        _data->TamperDetected = true;
        WriteNow();
        OnTamperDetected.Invoke();
        return 0;
    }
    if (*elapsed < MinClaimTicks) return 0;
    const std::uint64_t seconds = *elapsed / static_cast<std::uint64_t>(TicksPerSecond);
    _data->TimeStamp = NowTicks();
    WriteNow();
    const auto covered = static_cast<std::int64_t>(std::min<std::uint64_t>(seconds, MaxOfflineSeconds));
    OnClaimed.Invoke(covered);
    StartWatch();
    return covered;
}

void OfflineSystem::MarkTimeStamp() {
    _data->TimeStamp = NowTicks();
    MarkDirty(SavePriority::Deferred);
}

std::int64_t OfflineSystem::NowTicks() const { return SystemRegistry::Get<TimeSystem>().NowTicks(); }

std::optional<std::uint64_t> OfflineSystem::ElapsedTicks() const {
    const std::int64_t now = NowTicks();
    const std::int64_t stamp = _data->TimeStamp;
    if (now < stamp) return std::nullopt;
    // Unsigned, so a stamp far in the past (a damaged or hand-edited file) cannot overflow.
    return static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(stamp);
}

void OfflineSystem::StartWatch() {
    // One watch at a time: a claim made between two looks of the old watch would otherwise
    // leave two of them running, and the next claimable moment would be announced twice.
    StopWatch();
    if (!Engine::Scheduler::HasCurrent()) return;
    _watch.emplace();
    if (Engine::Application::HasCurrent()) {
        _exitToken = Engine::Application::Current().ExitToken();
        Engine::CancellationSource watch = *_watch; // shares the source's state
        _exitRegistration = _exitToken.Register([watch]() mutable { watch.Cancel(); });
    }
    WatchClaimableAsync(_watch->Token()).Forget();
}

void OfflineSystem::StopWatch() {
    if (_exitRegistration != 0) {
        _exitToken.Unregister(_exitRegistration);
        _exitRegistration = 0;
    }
    if (!_watch) return;
    _watch->Cancel();
    _watch.reset();
}

Engine::Task<void> OfflineSystem::WatchClaimableAsync(Engine::CancellationToken token) {
    for (;;) {
        if (token.IsCancellationRequested()) co_return;
        if (IsClaimable()) {
            OnClaimable.Invoke();
            co_return;
        }
        if (_data->TamperDetected) co_return;
        co_await Engine::Delay(WatchPeriod, Engine::Clock::Real, token);
    }
}

void OfflineSystem::WriteNow() {
    try {
        MarkDirty(SavePriority::Immediate);
    } catch (const std::exception&) {
        // The save system has logged the error and keeps the record dirty for the next flush;
        // the claim itself has happened (the screen has credited it) and must go on.
    }
}

} // namespace Brimhold
