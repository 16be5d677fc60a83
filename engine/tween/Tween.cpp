/*
 * Runs interpolations over time: Step adds the frame's delta to _elapsed and passes the total to
 * Goto, which works out loop and progress from that time alone and applies the eased value. This
 * is why a sequence can drive a tween through Goto directly, without Step's clock or link check. A
 * tween ends through Finish, which runs OnComplete, or through Kill, which runs it only when asked
 * to complete.
 */
#include "tween/Tween.hpp"
#include "scene/SafeCall.hpp"
#include "tween/TweenManager.hpp"
#include <cmath>

namespace Engine {

std::shared_ptr<Tween> Tween::Value(float from, float to, float duration, std::function<void(float)> setter) {
    std::shared_ptr<Tween> tween(new Tween());
    tween->_from = from;
    tween->_to = to;
    tween->_duration = duration;
    tween->_setter = std::move(setter);
    tween->Register();
    return tween;
}

std::shared_ptr<Tween> Tween::DelayedCall(float delay, std::function<void()> callback) {
    std::shared_ptr<Tween> tween(new Tween());
    // The duration stays 0, so the first Goto at or past the delay goes straight to Finish.
    tween->_delay = delay;
    tween->_ease = Ease::Linear;
    tween->_onComplete = std::move(callback);
    tween->Register();
    return tween;
}

void Tween::Register() {
    // shared_from_this needs an owning shared_ptr, so the makers create one before they register.
    if (TweenManager::HasCurrent()) TweenManager::Current().Add(shared_from_this());
}

void Tween::Apply(float eased) {
    if (_setter) _setter(_from + (_to - _from) * eased);
}

void Tween::Finish() {
    if (_finished) return;
    _finished = true;
    if (_onComplete) {
        // Moved out first, so the callback can set a new OnComplete without destroying the
        // function that is running.
        auto callback = std::move(_onComplete);
        SafeCall("Tween.OnComplete", callback);
    }
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete) {
        JumpToEnd();
        if (!IsActive()) return; // a callback on the way killed it
        Finish();
    }
    _killed = true;
}

void Tween::JumpToEnd() {
    // An even number of yoyo loops ends back at the start value.
    Apply(Evaluate(_ease, (_loopType == LoopType::Yoyo && _loops > 0 && _loops % 2 == 0) ? 0.0f : 1.0f));
}

void Tween::Restart() {
    _elapsed = 0.0f;
    _loopsDone = 0;
    _killed = false;
    _finished = false;
    Rewind();
    // Add skips a tween already in its list, so restarting a running one does not step it twice.
    Register();
}

float Tween::TotalDuration() const {
    return _delay + Duration() * static_cast<float>(_loops < 0 ? 1 : _loops);
}

bool Tween::Goto(float time) {
    if (_finished) return true;
    const float local = time - _delay;
    if (local < 0.0f) return false;
    const float length = Duration();
    if (length <= 0.0f) {
        Apply(Evaluate(_ease, 1.0f));
        Finish();
        return true;
    }
    const float loopIndex = std::floor(local / length);
    if (_loops >= 0 && loopIndex >= static_cast<float>(_loops)) {
        const bool backwards = _loopType == LoopType::Yoyo && _loops % 2 == 0;
        Apply(Evaluate(_ease, backwards ? 0.0f : 1.0f));
        Finish();
        return true;
    }
    float t = (local - loopIndex * length) / length;
    // Odd loops of a yoyo run backwards: with length 2, local time 3.5 is loop 1 at 0.75, which
    // becomes 0.25.
    if (_loopType == LoopType::Yoyo && static_cast<long long>(loopIndex) % 2 == 1) t = 1.0f - t;
    Apply(Evaluate(_ease, t));
    return false;
}

bool Tween::Step(float scaledDt, float unscaledDt) {
    if (!IsActive()) return false;
    // A weak_ptr that was never set also counts as expired, so _linked tells the two cases apart.
    if (_linked && _link.expired()) {
        _killed = true;
        return false;
    }
    _elapsed += _unscaled ? unscaledDt : scaledDt;
    Goto(_elapsed);
    return IsActive();
}

} // namespace Engine
