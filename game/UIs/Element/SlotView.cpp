/*
 * Lays out an item slot and drives its look, clicks and pop-in. The header's Build template calls
 * BuildTree for an inactive node tree, adds the view, hands it the result of FindParts and then
 * activates the root, so the first OnEnable already has its parts. The setters pass values to
 * those parts and skip missing ones. The pop-in restarts on enable and is stopped on disable, with
 * _animationSequence shared between the two.
 */
#include "UIs/Element/SlotView.hpp"
#include "Common/Utils/IconUtil.hpp"
#include "Common/Utils/TweenUtil.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"
#include "ui/UiTweens.hpp"

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

Engine::Node& SlotView::BuildTree(Engine::Node& parent, const std::string& name, float size) {
    Engine::UiBuilder outer(parent);
    Engine::Node& root = outer.Empty(name, UiRect::At(Anchor::Center, {}, {size, size}));
    root.SetActive(false);
    Engine::UiBuilder ui(root);
    // The visible parts all sit under this body, so PlayAnimation can scale them together and
    // leave the root's own scale alone.
    Engine::Node& body = ui.Image("RECT_Body", UiRect::Fill(), IconUtil::GetFrame());
    Engine::UiBuilder inBody = ui.Under(body);
    // Insets follow the slot's size: at 200 they are 32, 28, 32 and 36 units, which leaves room
    // for the frame and the info text.
    Engine::Node& icon =
        inBody.Image("IMG_Icon", UiRect::Inset(size * 0.16f, size * 0.14f, size * 0.16f, size * 0.18f),
                     nullptr, Engine::Color::White());
    icon.GetComponent<Engine::Image>()->SetPreserveAspect(true);
    icon.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    Engine::Node& effect = inBody.Image("IMG_Effect", UiRect::Inset(6, 6, 6, 6), UIKit::Common("Shine"),
                                        Engine::Color{1.0f, 0.86f, 0.45f, 0.55f});
    auto& effectImage = *effect.GetComponent<Engine::Image>();
    effectImage.SetRaycastTarget(false);
    // The vertical fill is what lets FillEffect use the glow image as a shrinking cover; it starts
    // hidden until ToggleEffect shows it.
    effectImage.SetFillMethod(Engine::Image::FillMethod::Vertical);
    effect.SetActive(false);
    Engine::Node& info =
        inBody.Label("LBL_Info", UiRect::At(Anchor::BottomStretch, {0, size * 0.05f}, {-16, size * 0.26f}),
                     "", size * 0.2f, Engine::Color::White());
    info.GetComponent<Engine::Label>()->SetOutline(3.0f, Engine::Color{0.1f, 0.07f, 0.13f, 0.95f});
    info.GetComponent<Engine::Label>()->SetBold(true);
    auto& button = body.AddComponent<UIButton>();
    button.SetBody(body.GetComponent<Engine::Image>());
    button.SetInitializeColor(false); // the frame keeps its colours
    return root;
}

// These paths must match the names given in BuildTree, because the found nodes are used without a
// test; rename a node in both places.
SlotView::Parts SlotView::FindParts(Engine::Node& root) {
    Parts parts;
    parts.body = root.Find("RECT_Body");
    parts.frame = parts.body->GetComponent<Engine::Image>();
    parts.icon = root.Find("RECT_Body/IMG_Icon")->GetComponent<Engine::Image>();
    parts.effect = root.Find("RECT_Body/IMG_Effect")->GetComponent<Engine::Image>();
    parts.info = root.Find("RECT_Body/LBL_Info")->GetComponent<Engine::Label>();
    parts.button = parts.body->GetComponent<UIButton>();
    return parts;
}

void SlotView::OnEnable() {
    if (_isPlayAnimation) PlayAnimation();
    if (_isPlaySound) PlaySound();
}

void SlotView::OnDisable() {
    // Stops a pop-in that is still running when the slot is hidden; the next PlayAnimation starts
    // from zero scale anyway.
    if (_animationSequence) _animationSequence->Kill(false);
}

void SlotView::SetIcon(std::shared_ptr<Engine::Sprite> sprite) {
    if (_parts.icon) _parts.icon->SetSprite(std::move(sprite));
}

void SlotView::SetFrame(std::shared_ptr<Engine::Sprite> sprite) {
    if (_parts.frame) _parts.frame->SetSprite(std::move(sprite));
}

void SlotView::SetInfo(const std::string& text) {
    if (_parts.info) _parts.info->SetText(text);
}

void SlotView::AddClickEvent(std::function<void()> action) {
    // Handlers add up, so a slot that is bound again needs ClearClickEvent first or its old
    // actions run as well.
    if (_parts.button) _parts.button->OnButtonReleased.Subscribe(std::move(action));
}

void SlotView::ClearClickEvent() {
    if (_parts.button) _parts.button->ClearReleasedEvent();
}

void SlotView::ToggleEffect(bool show) {
    if (_parts.effect) _parts.effect->GetNode().SetActive(show);
}

void SlotView::FillEffect(float amount) {
    // An amount of 0.25 leaves the overlay three quarters full. This does not show the overlay;
    // ToggleEffect does.
    if (_parts.effect) _parts.effect->SetFillAmount(1.0f - amount);
}

void SlotView::PlayAnimation() {
    Engine::Node& body = _parts.body ? *_parts.body : GetNode();
    // Zero scale is set before the tweens start, so a replay halfway through begins from nothing.
    // The body then grows to 1.25 in 0.1 s and settles at 1 in 0.085 s, 0.185 s in all.
    body.SetLocalScale({0.0f, 0.0f});
    auto sequence = TweenUtil::Restart(_animationSequence, *this);
    sequence->Append(Engine::UiTweens::ScaleTo(body, 1.25f, 0.1f));
    sequence->Append(Engine::UiTweens::ScaleTo(body, 1.0f, 0.085f));
}

} // namespace Brimhold::UI
