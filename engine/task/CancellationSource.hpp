#pragma once
#include "task/CancellationToken.hpp"

namespace Engine {

// Owner side of cancellation. Destroying a source does not cancel it.
class CancellationSource {
public:
    CancellationSource();

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const { return _state->cancelled; }
    // Runs the registered callbacks once, in registration order.
    void Cancel();

    // A source cancelled when either token is (or when cancelled itself).
    static CancellationSource CreateLinked(const CancellationToken& a, const CancellationToken& b);

private:
    std::shared_ptr<CancellationState> _state;
};

} // namespace Engine
