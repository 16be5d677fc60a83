/*
 * Toggles the selection: Select(2) twice ends at -1, raising OnTabChanged both times.
 */
#include "Core/@System/TabSystem.hpp"

namespace Brimhold {

void TabSystem::Select(int index) {
    _currentIndex = index == _currentIndex ? -1 : index;
    OnTabChanged.Invoke(_currentIndex);
}

} // namespace Brimhold
