/*
 * Opens popups and toasts from templates, keeps track of them and layers their canvases. Opening
 * clones the template into the active scene, records the clone and renumbers the sorting orders.
 * The popup stack runs from bottom to top, and both lists hold references that turn empty when
 * their object goes, so readers prune first. Close only asks the popup to leave; NotifyClosed
 * takes it out of the stack and renumbers the rest.
 */
#include "Core/@System/UISystem.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "UIs/Popup/UIPopup.hpp"
#include "UIs/Toast/UIToast.hpp"
#include "scene/Node.hpp"
#include "scene/SceneManager.hpp"
#include "scene/Template.hpp"
#include "ui/Canvas.hpp"
#include <algorithm>
#include <ostream>

namespace Brimhold {

namespace {

std::shared_ptr<Engine::Template> LoadTemplate(const std::string& path) {
    return SystemRegistry::Get<ResourceSystem>().Load<Engine::Template>(path);
}

// Clones under the active scene, so the clone dies with it.
Engine::Node& Clone(const Engine::Template& source) {
    return source.Instantiate(Engine::SceneManager::Current().SceneRoot());
}

} // namespace

UI::UIPopup* UISystem::OpenPopupAt(const std::string& path) {
    auto source = LoadTemplate(path);
    // A path that loads nothing gives null, whereas a template without a popup on its root throws.
    return source ? OpenPopup(*source) : nullptr;
}

UI::UIPopup* UISystem::OpenPopup(const Engine::Template& popupTemplate) {
    Engine::Node& root = Clone(popupTemplate);
    auto* popup = root.GetComponent<UI::UIPopup>();
    if (!popup) {
        // The clone is already in the scene, so it has to be destroyed before the throw or it
        // would stay there untracked.
        root.Destroy();
        throw std::logic_error("[UISystem] template \"" + popupTemplate.Path() + "\" holds no popup");
    }
    _popupStack.emplace_back(popup);
    // Layering comes before the event, so listeners find the popup on the stack with its order
    // set.
    ApplySortingOrders();
    OnPopupOpened.Invoke(popup);
    return popup;
}

UI::UIToast* UISystem::ShowToastAt(const std::string& path) {
    auto source = LoadTemplate(path);
    if (!source) return nullptr;
    Engine::Node& root = Clone(*source);
    auto* toast = root.GetComponent<UI::UIToast>();
    if (!toast) {
        root.Destroy();
        throw std::logic_error("[UISystem] template \"" + path + "\" holds no toast");
    }
    _toasts.emplace_back(toast);
    // The captured pointer is only compared, never followed, so the handler does not depend on the
    // toast still being intact.
    toast->OnAfterCloseAction.Subscribe([this, toast] {
        std::erase_if(_toasts, [toast](const Engine::Ref<UI::UIToast>& t) { return !t || t.Get() == toast; });
    });
    ApplySortingOrders();
    return toast;
}

void UISystem::Prune() {
    std::erase_if(_popupStack, [](const Engine::Ref<UI::UIPopup>& p) { return !p; });
    std::erase_if(_toasts, [](const Engine::Ref<UI::UIToast>& t) { return !t; });
}

UI::UIPopup* UISystem::Top() {
    Prune();
    return _popupStack.empty() ? nullptr : _popupStack.back().Get();
}

std::vector<UI::UIPopup*> UISystem::TopDown() {
    Prune();
    // The result is a separate list, so closing popups while walking it does not disturb the loop;
    // its pointers last only as long as the popups.
    std::vector<UI::UIPopup*> popups;
    for (auto it = _popupStack.rbegin(); it != _popupStack.rend(); ++it) popups.push_back(it->Get());
    return popups;
}

std::vector<UI::UIToast*> UISystem::Toasts() {
    Prune();
    std::vector<UI::UIToast*> toasts;
    for (const auto& toast : _toasts) toasts.push_back(toast.Get());
    return toasts;
}

void UISystem::Close(UI::UIPopup& popup) { popup.ClosePopupUI(); }

void UISystem::CloseTopPopup() {
    if (UI::UIPopup* top = Top()) Close(*top);
}

void UISystem::CloseAllPopups() {
    // Each close pops the top at once; a popup that refuses to leave must not loop for ever.
    for (UI::UIPopup* top = Top(); top; top = Top()) {
        Close(*top);
        // The same popup still on top means its close did not take effect, so the ones beneath it
        // stay open as well.
        if (Top() == top) break;
    }
}

void UISystem::NotifyClosed(UI::UIPopup& popup) {
    Prune();
    if (_popupStack.empty()) return;
    // The popup may sit anywhere in the stack, not just on top.
    std::erase_if(_popupStack, [&popup](const Engine::Ref<UI::UIPopup>& p) { return p.Get() == &popup; });
    ApplySortingOrders();
}

namespace {

void DescribeOne(std::ostream& out, const char* kind, const Engine::Component& screen) {
    // A screen without a canvas is listed with order 0.
    const auto* canvas = screen.GetNode().GetComponent<Engine::Canvas>();
    out << kind << " " << screen.GetNode().Name() << " order " << (canvas ? canvas->SortingOrder() : 0)
        << "\n";
}

} // namespace

void UISystem::Describe(std::ostream& out) {
    const auto popups = TopDown();
    const auto toasts = Toasts();
    out << "open popups: " << popups.size() << ", toasts: " << toasts.size() << "\n";
    for (const UI::UIPopup* popup : popups) DescribeOne(out, "popup", *popup);
    for (const UI::UIToast* toast : toasts) DescribeOne(out, "toast", *toast);
}

// Get creates the UI system if nothing has asked for it yet, and the dump then shows empty lists.
void UISystem::DumpOpenScreens(std::ostream& out) { SystemRegistry::Get<UISystem>().Describe(out); }

void UISystem::ApplySortingOrders() {
    Prune();
    const int n = static_cast<int>(_popupStack.size());
    // Starting one below the base gives the first toast BASE_ORDER when no popup is open.
    int max = BASE_ORDER - 1;
    for (int i = 0; i < n; ++i) { // i = 0 is the top
        UI::UIPopup& popup = *_popupStack[static_cast<std::size_t>(n - 1 - i)].Get();
        auto* canvas = popup.GetNode().GetComponent<Engine::Canvas>();
        if (!canvas) continue;
        // Three ordinary popups get BASE_ORDER + 2, + 1 and + 0 from the top down. A custom order
        // replaces a popup's own number and leaves the others' unchanged.
        const int order =
            popup.UseCustomSortingOrder() ? popup.CustomSortingOrder() : BASE_ORDER + (n - 1 - i);
        canvas->SetSortingOrder(order);
        max = std::max(max, order);
    }
    // Toasts go above the highest popup order, custom ones included, oldest lowest: with max at 12
    // the first two get 13 and 14. A toast without a canvas still uses up its number.
    int j = 0;
    for (const auto& toast : _toasts) {
        if (auto* canvas = toast->GetNode().GetComponent<Engine::Canvas>())
            canvas->SetSortingOrder(max + 1 + j);
        ++j;
    }
}

} // namespace Brimhold
