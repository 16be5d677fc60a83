#pragma once
#include "scene/Component.hpp"
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {

// Code-defined state machine standing in for an animation controller: states with lengths,
// transitions fired by triggers or at a state's end, float parameters, and a playback speed
// that can follow one of the float parameters.
class Animator : public Component {
public:
    struct State {
        std::string name;
        float length = 1.0f; // seconds at speed 1
        bool loop = false;
        std::string next; // entered when a non-looping state ends ("" stays on the last frame)
    };

    void AddState(State state);
    void AddTriggerTransition(const std::string& from, const std::string& trigger, const std::string& to);
    void Play(const std::string& state);

    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    // The float parameter that scales playback ("Speed" on the splash); empty for none.
    void SetSpeedParameter(std::string name) {
        _speedParameter = std::move(name);
        _speedValue = nullptr;
    }
    void SetSpeed(float speed) { _speed = speed; }
    float Speed() const { return _speed; }

    const std::string& CurrentStateName() const { return _current; }
    float CurrentStateLength() const { return _state ? _state->length : 0.0f; }
    // Elapsed fraction of the current state (grows past 1 for a looping state).
    float NormalizedTime() const;

    // Called every update with the state and its normalised time, so views can pose themselves.
    void SetPoseCallback(std::function<void(const std::string&, float)> callback) {
        _pose = std::move(callback);
    }
    // Advances by dt (scaled by speed); Update calls this with the frame's step.
    void Advance(float dt);

protected:
    void Update(float dt) override { Advance(dt); }

private:
    const State* Find(const std::string& name) const;
    void Enter(const std::string& name);
    void ConsumeTriggers();
    float SpeedFactor();

    std::map<std::string, State> _states;
    std::map<std::pair<std::string, std::string>, std::string> _transitions; // (from|"*", trigger) -> to
    std::vector<std::string> _pendingTriggers;
    std::map<std::string, float> _floats;
    std::string _current;
    const State* _state = nullptr; // _current's entry: map nodes stay put, and states are never removed
    std::string _speedParameter;
    const float* _speedValue = nullptr; // its entry in _floats, once set (entries are never removed)
    float _speed = 1.0f;
    float _time = 0.0f;
    std::function<void(const std::string&, float)> _pose;
};

} // namespace Engine
