/*
 * Runs a state machine on a clock. Each Advance uses at most one pending trigger, moves the time,
 * ends a finished non-looping state and then reports to the pose callback. _state caches the map
 * entry of _current, so the two must change together.
 */
#include "anim/Animator.hpp"
#include <algorithm>

namespace Engine {

void Animator::AddState(State state) {
    // Copied first, because the move below empties state.name.
    const std::string name = state.name;
    _states[name] = std::move(state);
    if (_current.empty())
        Enter(name);
    else if (_current == name)
        _state = Find(name); // a trigger may have entered it before it was added
}

void Animator::AddTriggerTransition(const std::string& from, const std::string& trigger,
                                    const std::string& to) {
    _transitions[{from, trigger}] = to;
}

// An unknown name is ignored; naming the current state restarts it from zero.
void Animator::Play(const std::string& state) {
    if (Find(state)) Enter(state);
}

void Animator::SetTrigger(const std::string& trigger) {
    if (std::find(_pendingTriggers.begin(), _pendingTriggers.end(), trigger) == _pendingTriggers.end())
        _pendingTriggers.push_back(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) { std::erase(_pendingTriggers, trigger); }

void Animator::SetFloat(const std::string& name, float value) { _floats[name] = value; }

float Animator::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

const Animator::State* Animator::Find(const std::string& name) const {
    auto it = _states.find(name);
    return it == _states.end() ? nullptr : &it->second;
}

// A state without length, or one not added yet, counts as finished and reads 1.
float Animator::NormalizedTime() const {
    const float length = CurrentStateLength();
    return length > 0.0f ? _time / length : 1.0f;
}

// Does not check the name: a missing state leaves _state null until AddState supplies it.
void Animator::Enter(const std::string& name) {
    _current = name;
    _state = Find(name);
    _time = 0.0f;
}

void Animator::ConsumeTriggers() {
    // Like a controller, a trigger stays set until a transition uses it.
    for (auto it = _pendingTriggers.begin(); it != _pendingTriggers.end(); ++it) {
        auto t = _transitions.find({_current, *it});
        // The "*" entry is tried second, so a transition from the current state wins.
        if (t == _transitions.end()) t = _transitions.find({"*", *it});
        if (t == _transitions.end()) continue;
        const std::string target = t->second;
        _pendingTriggers.erase(it);
        Enter(target);
        // Stops here because the erase invalidated the iterator; other triggers wait for the next
        // Advance.
        return;
    }
}

float Animator::SpeedFactor() {
    if (_speedParameter.empty()) return 1.0f;
    if (!_speedValue) {
        auto it = _floats.find(_speedParameter);
        // Playback stands still at factor 0, and nothing is cached, so the next call looks again.
        if (it == _floats.end()) return 0.0f; // unset parameters read 0
        _speedValue = &it->second;
    }
    return *_speedValue;
}

void Animator::Advance(float dt) {
    ConsumeTriggers();
    const float speed = _speed * SpeedFactor();
    _time += dt * speed;
    if (const State* s = _state; s && !s->loop && s->length > 0.0f && _time >= s->length) {
        // Overshoot is dropped: length 1 reached at 1.05 starts the next state at 0, not 0.05.
        if (!s->next.empty() && Find(s->next))
            Enter(s->next);
        else
            _time = s->length;
    }
    if (_pose) _pose(_current, NormalizedTime());
}

} // namespace Engine
