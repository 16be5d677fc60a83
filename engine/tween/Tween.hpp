#pragma once
#include "core/Object.hpp"
#include "tween/Ease.hpp"
#include <functional>
#include <memory>

namespace Engine {

enum class LoopType { Restart, Yoyo };

// A running interpolation. Created through the static makers, which register it with the
// current TweenManager; it then advances each frame until it ends or is killed. A tween linked
// to an object is killed when that object goes.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    // Interpolates from -> to over duration seconds, calling setter with each value.
    static std::shared_ptr<Tween> Value(float from, float to, float duration,
                                        std::function<void(float)> setter);
    // Calls the callback once after the delay (seconds).
    static std::shared_ptr<Tween> DelayedCall(float delay, std::function<void()> callback);

    Tween& SetEase(Ease ease) {
        _ease = ease;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        _delay = seconds;
        return *this;
    }
    // loops < 0 repeats for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
        _loops = loops;
        _loopType = type;
        return *this;
    }
    Tween& SetUnscaled(bool unscaled) {
        _unscaled = unscaled;
        return *this;
    }
    Tween& SetLink(const Object& owner) {
        _link = owner.LifeToken();
        _linked = true;
        return *this;
    }
    // A value tween's length (a sequence's comes from its items).
    Tween& SetDuration(float seconds) {
        _duration = seconds;
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        _onComplete = std::move(callback);
        return *this;
    }

    // Stops the tween; with complete = true it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    // Plays a kept tween again from its start (killed or over, or still running), registered
    // with the current manager: no new tween is made. An OnComplete that has run must be set again.
    void Restart();
    bool IsActive() const { return !_killed && !_finished; }
    bool IsUnscaled() const { return _unscaled; }
    virtual float Duration() const { return _duration; }

    // Advances by the step of the tween's clock; false once it is over.
    bool Step(float scaledDt, float unscaledDt);

    // Puts the tween at a time since its start (delay included); true once its end is reached.
    virtual bool Goto(float time);
    // The whole length: delay plus every loop (infinite loops count once).
    float TotalDuration() const;

protected:
    Tween() = default;
    // Applies eased progress of one loop.
    virtual void Apply(float eased);
    // Puts the tween where it ends (Complete's jump).
    virtual void JumpToEnd();
    // Makes what the tween drives playable again (Restart).
    virtual void Rewind() {}
    void Register();
    void Finish();

    float _duration = 0.0f;

private:
    std::function<void(float)> _setter;
    float _from = 0.0f;
    float _to = 0.0f;
    Ease _ease = Ease::OutQuad;
    float _delay = 0.0f;
    float _elapsed = 0.0f;
    int _loops = 1;
    int _loopsDone = 0;
    LoopType _loopType = LoopType::Restart;
    bool _unscaled = false;
    bool _linked = false;
    std::weak_ptr<void> _link;
    bool _killed = false;
    bool _finished = false;
    std::function<void()> _onComplete;

    friend class Sequence;
};

} // namespace Engine
