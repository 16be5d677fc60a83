#pragma once
#include "ui/LayoutGroup.hpp"

namespace Engine {

// Stacks the children top to bottom, Spacing apart, inside the padding.
class VerticalLayout : public LayoutGroup {
public:
    // Children take the full inner width.
    bool ControlChildWidth() const { return _controlChildWidth; }
    void SetControlChildWidth(bool control) {
        if (LayoutInvalidation::Assign(_controlChildWidth, control)) MarkDirty();
    }

    void Apply() override;

private:
    bool _controlChildWidth = false;
    std::vector<Vec2> _sizes; // kept between frames
};

} // namespace Engine
