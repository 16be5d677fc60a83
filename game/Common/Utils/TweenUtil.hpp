#pragma once
#include "core/Object.hpp"
#include "tween/Sequence.hpp"
#include <memory>

namespace Brimhold {

// Restarting the one sequence a widget keeps for its animation.
class TweenUtil {
public:
    // Kills the held sequence without completing it, stores a new empty sequence linked to
    // `owner` (killed when the owner goes) and returns it.
    static std::shared_ptr<Engine::Sequence> Restart(std::shared_ptr<Engine::Sequence>& sequence,
                                                     const Engine::Object& owner);
};

} // namespace Brimhold
