#include "Common/Utils/CancellationUtil.hpp"

namespace Brimhold {

Engine::CancellationToken CancellationUtil::GetFreshToken(std::optional<Engine::CancellationSource>& source) {
    Clear(source);
    source.emplace();
    return source->Token();
}

void CancellationUtil::Clear(std::optional<Engine::CancellationSource>& source) {
    if (!source) return;
    // Reset before cancelling: a callback that asks for a fresh token must not see the old one.
    Engine::CancellationSource old = *source;
    source.reset();
    old.Cancel();
}

} // namespace Brimhold
