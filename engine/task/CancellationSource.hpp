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
    // Uncancelled again for a new lifetime (a node or component enabled once more). Tokens of the
    // cancelled lifetime stay cancelled: the state is only reused when nothing else refers to it,
    // so re-enabling a pooled node allocates nothing.
    void Renew();

    // A source cancelled when either token is (or when cancelled itself).
    static CancellationSource CreateLinked(const CancellationToken& a, const CancellationToken& b);

private:
    std::shared_ptr<CancellationState> _state;
};

} // namespace Engine
