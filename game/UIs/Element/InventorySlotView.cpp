/*
 * Passes collection state on to optional widgets; a widget that was not supplied is skipped.
 */
#include "UIs/Element/InventorySlotView.hpp"
#include "Core/@System/RedDot/RedDotView.hpp"
#include "UIs/Module/UIProgressBar.hpp"
#include "scene/Node.hpp"

namespace Brimhold::UI {

void InventorySlotView::SetCount(int current, int max) {
    if (!_OBJ_Progress) return;
    // Init sets the range and the zero start, so it has to come before SetValue moves the bar to
    // the count.
    _OBJ_Progress->Init(static_cast<float>(max), 0.0f);
    _OBJ_Progress->SetValue(static_cast<float>(current));
}

void InventorySlotView::SetEquipped(bool equipped) {
    if (_OBJ_Equipped) _OBJ_Equipped->SetActive(equipped);
}

void InventorySlotView::SetRedDotPath(const std::string& path) {
    if (_redDot) _redDot->SetNodePath(path);
}

} // namespace Brimhold::UI
