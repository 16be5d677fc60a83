/*
 * Renewing a running effect can lengthen it but never shorten it.
 */
#include "InGame/Battle/Effects/EffectBase.hpp"
#include <algorithm>

namespace Brimhold {

void EffectBase::Refresh(const EffectBase& incoming) {
    _remaining = std::max(_remaining, incoming._remaining);
}

} // namespace Brimhold
