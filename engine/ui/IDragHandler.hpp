#pragma once
#include "ui/PointerEventData.hpp"

namespace Engine {

// Implemented by a component that follows a pointer dragged from it (scroll views, sliders).
// A drag starts once the pointer has moved past the router's threshold; if the drag handler is
// not the press handler, the press is released without a click.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

} // namespace Engine
