#pragma once
#include "Common/Utils/RandomUtil.hpp"
#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace BrimholdTest {

// Installs a draw source that replays scripted values (and records the integer bounds asked
// for) while it lives; the shared generator is reseeded afterwards. Running out of script fails
// loudly, so a test also pins how many draws a helper makes.
class ScriptedRandom {
public:
    ScriptedRandom() {
        auto source = std::make_unique<Source>();
        _script = source->script;
        Brimhold::RandomUtil::SetSource(std::move(source));
    }
    ~ScriptedRandom() { Brimhold::RandomUtil::SetSeed(12345); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    ScriptedRandom& Unit(float u) {
        _script->units.push_back(u);
        return *this;
    }
    ScriptedRandom& Int(std::int64_t value) {
        _script->ints.push_back(value);
        return *this;
    }
    const std::vector<std::pair<std::int64_t, std::int64_t>>& IntBounds() const { return _script->bounds; }
    bool Exhausted() const { return _script->units.empty() && _script->ints.empty(); }

private:
    struct Script {
        std::deque<float> units;
        std::deque<std::int64_t> ints;
        std::vector<std::pair<std::int64_t, std::int64_t>> bounds;
    };
    struct Source : Brimhold::RandomUtil::Source {
        std::shared_ptr<Script> script = std::make_shared<Script>();
        float NextUnit() override {
            if (script->units.empty()) throw std::logic_error("unscripted unit draw");
            const float u = script->units.front();
            script->units.pop_front();
            return u;
        }
        std::int64_t NextInt(std::int64_t lo, std::int64_t hi) override {
            script->bounds.emplace_back(lo, hi);
            if (script->ints.empty()) throw std::logic_error("unscripted integer draw");
            const auto v = script->ints.front();
            script->ints.pop_front();
            return v;
        }
    };
    std::shared_ptr<Script> _script;
};

} // namespace BrimholdTest
