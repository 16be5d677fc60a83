/*
 * Fills the inherited slot from a reward: the currency picks the icon, the amount becomes the
 * text.
 */
#include "UIs/Element/RewardSlotView.hpp"
#include "UIs/Element/CurrencyIcon.hpp"
#include <string>

namespace Brimhold::UI {

void RewardSlotView::SetReward(const Reward& reward) {
    SetIcon(CurrencyIcon::Of(reward.Currency));
    SetInfo(std::to_string(reward.Amount));
}

} // namespace Brimhold::UI
