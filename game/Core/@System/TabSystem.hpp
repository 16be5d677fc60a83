#pragma once
#include "Core/@System/SystemBase.hpp"
#include "core/Event.hpp"

namespace Brimhold {

// A selected tab index; selecting the selected index again deselects (-1). Nothing in the game
// obtains it: the bottom bar keeps its own selection.
class TabSystem : public SystemBase {
public:
    void Init() override {}

    int CurrentIndex() const { return _currentIndex; }
    void Select(int index);

    Engine::Event<int> OnTabChanged;

private:
    int _currentIndex = -1;
};

} // namespace Brimhold
