#pragma once
#include "ui/LayoutGroup.hpp"

namespace Engine {

// Lines the children up left to right, Spacing apart, inside the padding.
class HorizontalLayout : public LayoutGroup {
public:
    // Children take the full inner height.
    bool ControlChildHeight() const { return _controlChildHeight; }
    void SetControlChildHeight(bool control) {
        if (LayoutInvalidation::Assign(_controlChildHeight, control)) MarkDirty();
    }

    void Apply() override;

private:
    bool _controlChildHeight = false;
    std::vector<Vec2> _sizes; // kept between frames
    std::vector<float> _flex;
};

} // namespace Engine
