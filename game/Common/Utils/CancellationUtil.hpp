#pragma once
#include "task/CancellationSource.hpp"
#include "task/CancellationToken.hpp"
#include <optional>

namespace Brimhold {

// Renewing the cancellation source a component keeps for its running work.
class CancellationUtil {
public:
    // Cancels the held source (if any), stores a fresh one and returns its token, so work
    // started with the previous token stops.
    static Engine::CancellationToken GetFreshToken(std::optional<Engine::CancellationSource>& source);
    // Cancels the held source (if any) and leaves none.
    static void Clear(std::optional<Engine::CancellationSource>& source);
};

} // namespace Brimhold
