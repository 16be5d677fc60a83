#pragma once
#include "Core/@System/SystemBase.hpp"
#include "core/Event.hpp"
#include "core/Ref.hpp"
#include <iosfwd>
#include <string>
#include <vector>

namespace Engine {
class Template;
}

namespace Brimhold {

namespace UI {
class UIPopup;
class UIToast;
} // namespace UI

// Opens popups and toasts by type from their templates ("UIs/Popup/<Type>", "UIs/Toast/<Type>"),
// keeps the open popups in a stack and gives every popup and toast its drawing order.
// The stack and the toast list hold weak handles: a popup or toast destroyed with its scene is
// skipped and dropped, never handed out, and it does not count towards the orders.
class UISystem : public SystemBase {
public:
    static constexpr int BASE_ORDER = 10;
    static constexpr const char* PopupPath = "UIs/Popup/";
    static constexpr const char* ToastPath = "UIs/Toast/";

    void Init() override {}

    // nullptr when the type has no template (nothing is pushed or raised then).
    template <class T>
    T* OpenPopup() {
        auto* popup = OpenPopupAt(PopupPath + std::string(T::TypeName));
        return popup ? dynamic_cast<T*>(popup) : nullptr;
    }
    // Clones the template, pushes the clone, applies the orders, raises OnPopupOpened.
    UI::UIPopup* OpenPopup(const Engine::Template& popupTemplate);

    template <class T>
    T* ShowToast() {
        auto* toast = ShowToastAt(ToastPath + std::string(T::TypeName));
        return toast ? dynamic_cast<T*>(toast) : nullptr;
    }

    // The top popup when it is a T.
    template <class T>
    T* GetTopPopup() {
        UI::UIPopup* top = Top();
        return top ? dynamic_cast<T*>(top) : nullptr;
    }
    // The first popup from the top that is a T.
    template <class T>
    T* GetPopup() {
        for (UI::UIPopup* popup : TopDown())
            if (auto* t = dynamic_cast<T*>(popup)) return t;
        return nullptr;
    }
    template <class T>
    void ClosePopup() {
        if (T* popup = GetPopup<T>()) Close(*popup);
    }
    void CloseTopPopup();
    void CloseAllPopups();

    // Called by UIPopup::ClosePopupUI only: the popup leaves the stack and the rest are re-sorted.
    void NotifyClosed(UI::UIPopup& popup);

    // The live open popups from the top down, and the live toasts in the order they were shown.
    std::vector<UI::UIPopup*> TopDown();
    std::vector<UI::UIToast*> Toasts();

    Engine::Event<UI::UIPopup*> OnPopupOpened;

    // "popup <Type> order <n>" from the top down, then "toast <Type> order <n>", for dump-tree.
    void Describe(std::ostream& out);
    static void DumpOpenScreens(std::ostream& out);

private:
    UI::UIPopup* OpenPopupAt(const std::string& path);
    UI::UIToast* ShowToastAt(const std::string& path);
    UI::UIPopup* Top();
    static void Close(UI::UIPopup& popup);
    void Prune();
    void ApplySortingOrders();

    std::vector<Engine::Ref<UI::UIPopup>> _popupStack; // back is the top
    std::vector<Engine::Ref<UI::UIToast>> _toasts;
};

} // namespace Brimhold
