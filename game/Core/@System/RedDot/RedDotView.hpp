#pragma once
#include "Core/@System/RedDot/IRedDotService.hpp"
#include "Core/@System/RedDot/RedDotType.hpp"
#include "core/Ref.hpp"
#include "scene/Component.hpp"
#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class Node;
}

namespace RedDotSystem {

// A badge on a button that follows one path of the red-dot tree: the badge object of its
// display type is shown exactly while the path's value is above 0. The badge objects are only
// shown or hidden; no count is written into them.
class RedDotView : public Engine::Component {
public:
    // Returns the tree the views follow; set by the red-dot system when it starts. A view enabled
    // before that shows nothing until it is enabled again.
    static std::function<IRedDotService*()> Resolver;
    static const std::array<std::string, 100> CachedNumbers; // "0" to "99"
    static constexpr std::string_view OverflowText = "99+";

    // Builds a badge in the top-right corner of `host` (a UI node) for the display type and a
    // view that follows `path`.
    static RedDotView& Create(Engine::Node& host, const std::string& path,
                              RedDotType type = RedDotType::Default);

    // The designer's fields: which badge shows, and the three badge objects (any may be absent).
    void SetDisplayType(RedDotType type) { _displayType = type; }
    void SetBadges(Engine::Node* defaultDot, Engine::Node* numberBadge, Engine::Node* newLabel);

    // Follows another path: the badge goes off, and while enabled it shows the new path's value.
    void SetNodePath(const std::string& path);

    const std::string& NodePath() const { return _nodePath; }
    RedDotType DisplayType() const { return _displayType; }
    // The value last shown; -1 before any.
    int LastDisplayedValue() const { return _lastDisplayedValue; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRedDotChanged(int value);
    void SubscribeAndShow();
    void Unsubscribe();
    Engine::Node* BadgeOf(RedDotType type) const;
    static Engine::Node& CreateBadge(Engine::Node& parent, RedDotType type);

    std::string _nodePath;
    RedDotType _displayType = RedDotType::Default;
    Engine::Ref<Engine::Node> _defaultDot;
    Engine::Ref<Engine::Node> _numberBadge;
    Engine::Ref<Engine::Node> _newLabel;
    IRedDotService* _redDotService = nullptr;
    IRedDotService::Token _subscription = 0;
    int _lastDisplayedValue = -1;
};

} // namespace RedDotSystem
