/*
 * Builds the overlay's node tree and switches its parts between two states: showing, with the
 * pointer placed by a target, and waiting, with blocker, dim, pointer and tap button off. Place
 * turns the target's rectangle into the overlay's own coordinates. Taps on the transparent button
 * go to the callback given to Bind, which decides what follows.
 */
#include "_Tutorial/TutorialOverlay.hpp"
#include "UIs/Module/UIFloatingModule.hpp"
#include "UIs/Module/UIKit.hpp"
#include "scene/Node.hpp"
#include "ui/Button.hpp"
#include "ui/Canvas.hpp"
#include "ui/CanvasSpace.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiBuilder.hpp"
#include <cmath>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

namespace {

// The canvas a target draws in, for turning its rect into reference pixels.
const Engine::Canvas* CanvasOf(const Engine::Node& node) {
    // Nested and disabled canvases are passed over, so a canvas that a button carries for being
    // lifted does not count when it is nested in another.
    for (const Engine::Node* n = &node; n; n = n->Parent())
        if (const auto* canvas = n->GetComponent<Engine::Canvas>();
            canvas && canvas->Enabled() && !canvas->IsNested())
            return canvas;
    return nullptr;
}

} // namespace

Engine::Node& TutorialOverlay::Build(Engine::Node& parent) {
    Engine::Node& root = Engine::UiBuilder::Canvas(parent, "Tutorial", SortingOrder);
    Engine::UiBuilder ui(root);
    Engine::Node& rect = ui.Empty("RECT_Root", UiRect::Fill());
    Engine::UiBuilder inRoot = ui.Under(rect);
    Engine::Node& blocker = inRoot.Image("OBJ_Blocker", UiRect::Fill(), Engine::Color::Clear());
    Engine::Node& dim = inRoot.Image("OBJ_Dim", UiRect::Fill(), Engine::Color{0.0f, 0.0f, 0.03f, 0.62f});
    Engine::Node& advance =
        inRoot.Image("BTN_Advance", UiRect::At(Anchor::BottomLeft, {}, {100, 100}), Engine::Color::Clear());
    // Place puts the centre of the target into the anchored position, so the pivot has to be the
    // centre too; the same holds for the pointer.
    advance.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    advance.AddComponent<Engine::Button>().SetPressScale(1.0f);
    Engine::Node& pointer = inRoot.Empty("RECT_Pointer", UiRect::At(Anchor::BottomLeft, {}, {150, 150}));
    pointer.GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    Engine::Node& hand = ui.Under(pointer).Image("IMG_Pointer", UiRect::At(Anchor::Center, {}, {150, 150}),
                                                 UIKit::Common("Pointer"));
    // The hand may lie over the target, where it would otherwise catch the tap meant for the
    // button.
    hand.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    auto& floating = pointer.AddComponent<UIFloatingModule>();
    floating.SetBody(hand.GetComponent<Engine::RectTransform>());
    floating.SetMotion(28.0f, 0.45f, Engine::Ease::InOutSine);

    auto& overlay = root.AddComponent<TutorialOverlay>();
    // Awake uses the button, blocker, dim and pointer without a check, so these fields have to be
    // filled before it runs.
    overlay._canvas = root.GetComponent<Engine::Canvas>();
    overlay._RECT_Root = rect.GetComponent<Engine::RectTransform>();
    overlay._OBJ_Blocker = &blocker;
    overlay._OBJ_Dim = &dim;
    overlay._BTN_Advance = advance.GetComponent<Engine::Button>();
    overlay._RECT_Advance = advance.GetComponent<Engine::RectTransform>();
    overlay._RECT_Pointer = pointer.GetComponent<Engine::RectTransform>();
    return root;
}

void TutorialOverlay::Awake() {
    // The callback is looked up at the tap, not here, so Bind may follow Awake; a tap before it
    // does nothing.
    _advanceListener = _BTN_Advance->AddClickListener([this] {
        if (_onTapped) _onTapped();
    });
    WaitForAnchor();
}

void TutorialOverlay::OnDestroy() {
    if (_BTN_Advance) _BTN_Advance->RemoveClickListener(_advanceListener);
}

void TutorialOverlay::Show(const Engine::RectTransform& target, bool tapGate, bool dim) {
    _OBJ_Blocker->SetActive(true);
    _OBJ_Dim->SetActive(dim);
    Place(target);
    // Off and on again, so the pointer's float starts over at the new place.
    _RECT_Pointer->GetNode().SetActive(false);
    _RECT_Pointer->GetNode().SetActive(true);
    // Without the tap gate this button is off while the blocker stays on, so the press has to
    // reach a target lifted above the overlay.
    _BTN_Advance->GetNode().SetActive(tapGate);
}

void TutorialOverlay::WaitForAnchor() {
    _OBJ_Blocker->SetActive(false);
    _OBJ_Dim->SetActive(false);
    _RECT_Pointer->GetNode().SetActive(false);
    _BTN_Advance->GetNode().SetActive(false);
}

void TutorialOverlay::Place(const Engine::RectTransform& target) {
    const Engine::Canvas* canvas = CanvasOf(target.GetNode());
    const auto space = canvas ? canvas->Space(nullptr) : std::optional<Engine::CanvasSpace>{};
    const Engine::Rect screen = space ? space->ToReference(target.WorldRect()) : target.WorldRect();
    // The overlay's root spans the reference frame from its bottom-left corner.
    const Engine::Rect root = _RECT_Root->WorldRect();
    // A rectangle at (100, 200) of 80 x 40 with the root at (0, 0) gives the centre (140, 220);
    // the pointer then goes to (140, 370) by its offset of 150 upwards.
    const Engine::Vec2 centre{screen.x + screen.width * 0.5f - root.x,
                              screen.y + screen.height * 0.5f - root.y};
    _RECT_Advance->SetAnchoredPosition(centre);
    _RECT_Advance->SetSizeDelta({std::fabs(screen.width), std::fabs(screen.height)});
    _RECT_Pointer->SetAnchoredPosition(centre + _pointerOffset);
}

int TutorialOverlay::TargetSortingOrder() const { return _canvas ? _canvas->SortingOrder() + 1 : 0; }

bool TutorialOverlay::IsDimmed() const { return _OBJ_Dim->ActiveSelf(); }

// The pointer's active flag doubles as the state: Show turns it on and WaitForAnchor off.
bool TutorialOverlay::IsWaiting() const { return !_RECT_Pointer->GetNode().ActiveSelf(); }

} // namespace Brimhold::UI
