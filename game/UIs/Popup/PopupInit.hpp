#pragma once
#include <utility>

namespace Brimhold::UI {

// Hands a screen opened by type its arguments. Some screens gain their Init with their own
// template; until then the call compiles to nothing (and such a screen does not open anyway).
class PopupInit {
public:
    template <class TPopup, class... TArgs>
    static void Call(TPopup* popup, TArgs&&... args) {
        if constexpr (requires { popup->Init(std::forward<TArgs>(args)...); }) {
            if (popup) popup->Init(std::forward<TArgs>(args)...);
        }
    }
};

} // namespace Brimhold::UI
