#pragma once
#include "Core/@System/PersistentSystem.hpp"
#include "Models/PersistantData/OfflineDTO.hpp"
#include "core/Event.hpp"
#include "task/CancellationSource.hpp"
#include "task/Task.hpp"
#include <cstdint>
#include <optional>

namespace Brimhold {

// Times the idle reward. The reward grows with the wall-clock time since the last claim: it can
// be claimed after MinClaimSeconds and stops growing at MaxOfflineSeconds. The amounts per
// second and the crediting belong to the idle-reward screen, which credits and then calls Claim.
//
// A claim that finds the clock behind the stamp locks the idle reward for good: moving the clock
// back and forth would otherwise pay the same hours again.
class OfflineSystem : public PersistentSystem<OfflineDTO> {
public:
    static constexpr std::int64_t MinClaimSeconds = 300;
    static constexpr std::int64_t MaxOfflineSeconds = 14'400;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    // Real seconds between two looks of the claimable watch.
    static constexpr double WatchPeriod = 1.0;

    OfflineSystem() = default;
    ~OfflineSystem() override;
    OfflineSystem(const OfflineSystem&) = delete;
    OfflineSystem& operator=(const OfflineSystem&) = delete;

    // Writes a first start's record at once and starts the claimable watch (when a frame loop runs).
    void Init() override;

    std::int64_t TimeStamp() const { return _data->TimeStamp; }
    // When the reward stops growing: TimeStamp + MaxOfflineSeconds.
    std::int64_t FullAtTicks() const;
    // Not locked, the clock not behind the stamp, and at least MinClaimSeconds since it.
    bool IsClaimable() const;
    // The whole seconds a claim now would cover (at most MaxOfflineSeconds); 0 when not claimable.
    std::int64_t ClaimableSeconds() const;
    bool IsTampered() const { return _data->TamperDetected; }

    // Returns the seconds covered and restamps (written at once), or 0: when locked, when too
    // early (the stamp stays), or when the clock is behind the stamp, which locks the reward,
    // writes the record at once and raises OnTamperDetected.
    std::int64_t Claim();
    // Restamps to now without a claim (deferred write).
    void MarkTimeStamp();

    // The reward has become claimable (raised by the watch, once per watch).
    Engine::Event<> OnClaimable;
    // A claim found the clock set back.
    Engine::Event<> OnTamperDetected;
    // The seconds a successful claim covered.
    Engine::Event<std::int64_t> OnClaimed;

protected:
    OfflineDTO CreateDefault() override;

private:
    std::int64_t NowTicks() const;
    // Ticks since the stamp; nothing when the clock is behind it. Exact for any stored stamp.
    std::optional<std::uint64_t> ElapsedTicks() const;
    void StartWatch();
    void StopWatch();
    Engine::Task<void> WatchClaimableAsync(Engine::CancellationToken token);
    void WriteNow();

    // Set when BindSave found no record and made the default: the first start.
    bool _createdDefault = false;
    std::optional<Engine::CancellationSource> _watch;
    Engine::CancellationToken _exitToken;
    std::uint64_t _exitRegistration = 0;
};

} // namespace Brimhold
