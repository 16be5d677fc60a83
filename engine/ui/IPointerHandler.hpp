#pragma once
#include "ui/PointerEventData.hpp"

namespace Engine {

// Implemented by a component (alongside Component) that reacts to presses. The router gives
// a hit to the hit node or its nearest ancestor that has a live handler.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    /// The pointer went down on this handler's target.
    virtual void OnPointerDown(const PointerEventData&) {}
    /// The pointer that went down here came up, wherever it is now (or the press was taken over
    /// by a drag).
    virtual void OnPointerUp(const PointerEventData&) {}
    /// Down and up both landed on this handler.
    virtual void OnPointerClick(const PointerEventData&) {}
};

} // namespace Engine
