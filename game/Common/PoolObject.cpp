#include "Common/PoolObject.hpp"

namespace Brimhold {

void PoolObject::Despawn() {
    if (!IsAlive()) return;
    if (_returnToPool) {
        // Copy: the callback may be replaced while it runs.
        auto callback = _returnToPool;
        callback(*this);
        return;
    }
    GetNode().Destroy();
}

} // namespace Brimhold
