#pragma once
#include "Models/RuntimeData/Reward.hpp"
#include "UIs/Element/SlotView.hpp"

namespace Brimhold::UI {

// A slot that shows one currency reward: its icon and the amount.
class RewardSlotView : public SlotView {
public:
    void SetReward(const Reward& reward);
};

} // namespace Brimhold::UI
