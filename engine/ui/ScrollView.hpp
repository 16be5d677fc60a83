#pragma once
#include "core/Ref.hpp"
#include "core/Vec2.hpp"
#include "scene/Component.hpp"
#include "scene/Node.hpp"
#include "ui/IDragHandler.hpp"

namespace Engine {

// Drags its content inside its own rect (the viewport; put a RectMask on the same node to clip).
// The content is expected pinned to the viewport's top (UiBuilder::ScrollView sets it up that
// way); it moves only as far as there is more content than viewport. A button inside keeps
// working for taps; a drag that starts on it scrolls instead and cancels its click.
class ScrollView : public Component, public IDragHandler {
public:
    Node* Content() const { return _content.Get(); }
    void SetContent(Node& content) { _content.Reset(&content); }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool vertical) { _vertical = vertical; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }

    // How far the content has scrolled, in canvas units (0 at the top / left).
    Vec2 ScrollOffset() const;
    void SetScrollOffset(Vec2 offset);
    // The largest offset each way (0 when everything fits).
    Vec2 MaxScrollOffset() const;
    // 0 at the top, 1 at the bottom.
    void SetVerticalNormalizedPosition(float t);

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

protected:
    void Update(float) override { SetScrollOffset(ScrollOffset()); }

private:
    Ref<Node> _content;
    bool _vertical = true;
    bool _horizontal = false;
    Vec2 _dragStart{};
};

} // namespace Engine
