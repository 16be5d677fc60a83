/*
 * Builds a small in-memory rig, as JSON and as the RigData parsed from it, for tests to animate.
 * Its clips have few keys, so a pose can be worked out by hand: attack turns the body 90 * t
 * degrees, which is 45 at time 0.5.
 */
#pragma once
#include "anim/RigData.hpp"
#include <nlohmann/json.hpp>

namespace EngineTest {

// root -> body (0,1) -> weapon (0.5,0 from body). Times are binary fractions so steps add up exactly.
inline nlohmann::json TestRigJson() {
    // The lists are out of order: weapon comes before its parent body, the sprite with order 2
    // before order 1, and fire at 0.5 before step at 0.25. The skeleton tests still expect step
    // first.
    return nlohmann::json::parse(R"({
      "bones": [
        {"name": "weapon", "parent": "body", "x": 0.5},
        {"name": "root"},
        {"name": "body", "parent": "root", "y": 1}
      ],
      "sprites": [
        {"bone": "weapon", "sprite": "Sprites/W", "size": [0.5, 0.25], "order": 2},
        {"bone": "body", "sprite": "Sprites/B", "offset": [0, 0.5], "order": 1}
      ],
      "clips": [
        {"name": "attack", "duration": 1,
         "events": [{"name": "fire", "time": 0.5}, {"name": "step", "time": 0.25}],
         "bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
        {"name": "idle", "duration": 0.5,
         "events": [{"name": "tick", "time": 0}, {"name": "half", "time": 0.25}],
         "bones": {"body": {"translate": [{"time": 0, "y": 0}, {"time": 0.5, "y": 1}]}}},
        {"name": "low", "duration": 1, "bones": {"body": {"rotate": [{"time": 0, "angle": 170}]}}},
        {"name": "high", "duration": 1,
         "bones": {"body": {"translate": [{"time": 0, "y": 2}], "rotate": [{"time": 0, "angle": -170}]}}},
        {"name": "aim", "duration": 1, "bones": {"weapon": {"rotate": [{"time": 0, "angle": 90}]},
                                                  "body": {"scale": [{"time": 0, "x": 2, "y": 2}]}}},
        {"name": "blink", "duration": 0}
      ]
    })");
}

inline std::shared_ptr<const Engine::RigData> TestRig() {
    return Engine::RigData::FromJson(TestRigJson(), "test");
}

} // namespace EngineTest
