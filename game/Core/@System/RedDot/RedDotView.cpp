/*
 * Builds a badge under a UI node and shows or hides it as the count of one tree path changes.
 * Enabling the view fetches the tree through Resolver, subscribes to the path and shows its
 * current value; later changes arrive through the callback. The tree pointer, path and token
 * belong together: a subscription must be dropped with the same three it was made with, before any
 * of them is replaced.
 */
#include "Core/@System/RedDot/RedDotView.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/RectTransform.hpp"

namespace RedDotSystem {

namespace {

// Entry i is the plain decimal text of i, so 7 gives "7" with no leading zero.
std::array<std::string, 100> MakeNumbers() {
    std::array<std::string, 100> numbers;
    for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = std::to_string(i);
    return numbers;
}

constexpr const char* BadgeSprite = "Sprites/UIs/Common/Badge";
constexpr Engine::Color BadgeRed = Engine::Color::Rgb255(232, 52, 52);

} // namespace

std::function<IRedDotService*()> RedDotView::Resolver;
const std::array<std::string, 100> RedDotView::CachedNumbers = MakeNumbers();

RedDotView& RedDotView::Create(Engine::Node& host, const std::string& path, RedDotType type) {
    Engine::Node& badge = CreateBadge(host, type);
    auto& view = host.AddComponent<RedDotView>();
    view.SetDisplayType(type);
    // Only the slot of the chosen type is filled, and it must be filled before SetNodePath, which
    // may show a value straight away.
    view.SetBadges(type == RedDotType::Default ? &badge : nullptr,
                   type == RedDotType::Number ? &badge : nullptr, type == RedDotType::New ? &badge : nullptr);
    view.SetNodePath(path);
    return view;
}

Engine::Node& RedDotView::CreateBadge(Engine::Node& parent, RedDotType type) {
    Engine::Node& badge = parent.AddChild("RedDot");
    // The position below is minus a fifth of this size: -7.2 by -7.2 for the default dot, -15.2 by
    // -7.2 for the "new" label.
    const Engine::Vec2 size = type == RedDotType::Default  ? Engine::Vec2{36.0f, 36.0f}
                              : type == RedDotType::Number ? Engine::Vec2{52.0f, 36.0f}
                                                           : Engine::Vec2{76.0f, 36.0f};
    // Hangs over the top-right corner, as badges do.
    badge.AddComponent<Engine::RectTransform>().Set(
        Engine::AnchorPreset{{1.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}}, {-size.x * 0.2f, -size.y * 0.2f},
        size);
    auto& image = badge.AddComponent<Engine::Image>();
    // The round badge art; a flat red box only where no assets are loaded (bare system tests).
    if (auto dot =
            Brimhold::SystemRegistry::Get<Brimhold::ResourceSystem>().Load<Engine::Sprite>(BadgeSprite)) {
        image.SetSprite(std::move(dot));
        image.SetSliced(false);
    } else {
        image.SetColor(BadgeRed);
    }
    image.SetRaycastTarget(false); // the button underneath keeps its taps
    if (type == RedDotType::New) {
        Engine::Node& caption = badge.AddChild("LBL_New");
        caption.AddComponent<Engine::RectTransform>().Set(
            Engine::AnchorPreset{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}}, {0.0f, 0.0f}, {0.0f, 0.0f});
        auto& label = caption.AddComponent<Engine::Label>();
        label.SetText("NEW");
        label.SetFontSize(22.0f);
        label.SetBold(true);
        label.SetAlignment(Engine::TextAlign::Center);
        label.SetVerticalAlignment(Engine::TextVerticalAlign::Middle);
        label.SetColor(Engine::Color::White());
    }
    // Starts hidden; the view turns it on once it sees a count above 0.
    badge.SetActive(false);
    return badge;
}

void RedDotView::SetBadges(Engine::Node* defaultDot, Engine::Node* numberBadge, Engine::Node* newLabel) {
    // Storing the badges does not refresh them; they keep their active state until the next value
    // is shown.
    _defaultDot.Reset(defaultDot);
    _numberBadge.Reset(numberBadge);
    _newLabel.Reset(newLabel);
}

void RedDotView::OnEnable() {
    // Asked again on each enable, so a tree that started after the last one is found now.
    _redDotService = Resolver ? Resolver() : nullptr;
    if (_redDotService && !_nodePath.empty())
        SubscribeAndShow();
    else
        OnRedDotChanged(0);
}

void RedDotView::OnDisable() {
    // Needs the service pointer, so it runs before that is cleared.
    Unsubscribe();
    _redDotService = nullptr;
}

void RedDotView::SetNodePath(const std::string& path) {
    if (path == _nodePath) return;
    // The token is removed under the old path, so this must come before the path changes.
    Unsubscribe();
    _nodePath = path;
    _lastDisplayedValue = -1;
    // Hides the badge even when no subscription follows, so the old path's count does not linger.
    OnRedDotChanged(0);
    if (IsActiveAndEnabled() && _redDotService && !_nodePath.empty()) SubscribeAndShow();
}

void RedDotView::OnRedDotChanged(int value) {
    _lastDisplayedValue = value;
    Engine::Node* badge = BadgeOf(_displayType);
    if (!badge) return;
    // Counts of 1 and 250 look the same here; 0 hides the badge.
    const bool show = value > 0;
    if (badge->ActiveSelf() != show) badge->SetActive(show);
}

void RedDotView::SubscribeAndShow() {
    _subscription = _redDotService->Subscribe(_nodePath, [this](int value) { OnRedDotChanged(value); });
    // Subscribing reports only later changes, so the current value is read once. An unregistered
    // path gives token 0 and value 0: the badge stays off until the view is enabled again or given
    // another path.
    OnRedDotChanged(_redDotService->GetValue(_nodePath));
}

void RedDotView::Unsubscribe() {
    if (_redDotService && _subscription) _redDotService->Unsubscribe(_nodePath, _subscription);
    // Zero means no subscription, which makes a second call do nothing.
    _subscription = 0;
}

Engine::Node* RedDotView::BadgeOf(RedDotType type) const {
    switch (type) {
    case RedDotType::Default: return _defaultDot.Get();
    case RedDotType::Number: return _numberBadge.Get();
    case RedDotType::New: return _newLabel.Get();
    }
    // Reached only by a value outside the enum; the caller treats null as no badge to show.
    return nullptr;
}

} // namespace RedDotSystem
