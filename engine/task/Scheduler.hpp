#pragma once
#include "app/Clocks.hpp"
#include "task/CancellationToken.hpp"
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class CompletionSourceBase;

// Resumes coroutines that wait for time to pass or for the next frame. Runs once per frame,
// after the scene update (see Application for the frame order).
class Scheduler {
public:
    explicit Scheduler(const Clocks& clocks);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler awaiters use; set by the application (or a test) that owns one.
    static Scheduler& Current();
    static bool HasCurrent();
    static void SetCurrent(Scheduler* scheduler);

    struct Wait {
        std::coroutine_handle<> handle;
        Clock clock = Clock::Scaled;
        double due = 0.0; // in the clock's seconds; negative means "next frame"
        bool cancelled = false;
        CancellationToken token;
        std::uint64_t registration = 0;
        std::int64_t addedFrame = 0;
    };

    // Parks a coroutine until `seconds` of the clock have passed (at least until the next Update).
    std::shared_ptr<Wait> AddDelay(std::coroutine_handle<> handle, Clock clock, double seconds,
                                   CancellationToken token);
    std::shared_ptr<Wait> AddNextFrame(std::coroutine_handle<> handle, CancellationToken token);

    // Resumes every wait that is due or cancelled, in the order they were added.
    void Update();
    std::size_t PendingCount() const { return _waits.size(); }

    void TrackCompletionSource(const std::shared_ptr<CompletionSourceBase>& source);

    // Cancels every pending wait and unfinished completion source until nothing is left, so no
    // coroutine frame outlives the loop.
    void Shutdown();

    const Clocks& GetClocks() const { return _clocks; }

private:
    std::shared_ptr<Wait> Park(std::shared_ptr<Wait> wait);
    bool IsDue(const Wait& wait) const;

    const Clocks& _clocks;
    std::vector<std::shared_ptr<Wait>> _waits;
    std::vector<std::shared_ptr<Wait>> _spareDue;
    // Finished waits kept for reuse, so a timer that fires every second allocates nothing.
    static constexpr std::size_t kMaxFreeWaits = 64;
    std::vector<std::shared_ptr<Wait>> _freeWaits;
    std::shared_ptr<Wait> NewWait();
    std::vector<std::weak_ptr<CompletionSourceBase>> _sources;
    Scheduler* _previous = nullptr;
};

} // namespace Engine
