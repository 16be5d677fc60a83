#pragma once

#include "scene/Component.hpp"
#include <functional>

namespace Engine {

class Label;
class Node;

/// The desktop's full-screen rewarded ad: a countdown in real time, then the reward and a close
/// button. The skip button closes at once and earns nothing. Destroys its node when closed.
class HouseAdOverlay : public Component {
public:
    HouseAdOverlay(double countdownSeconds, std::function<void()> onReward, std::function<void()> onClosed);

    /// Builds the canvas, panel, labels and buttons under a new child of `parent`.
    static HouseAdOverlay& Open(Node& parent, double countdownSeconds, std::function<void()> onReward,
                                std::function<void()> onClosed);

    void Update(float dt) override;
    double Remaining() const { return _remaining; }

private:
    void Build();
    void Close();

    double _remaining;
    double _lastReal = -1.0;
    bool _rewarded = false;
    bool _closed = false;
    std::function<void()> _onReward;
    std::function<void()> _onClosed;
    Label* _countdown = nullptr;
    Node* _skip = nullptr;
    Node* _close = nullptr;
};

} // namespace Engine
