/*
 * Hands the start of the scene to the tutorial system, whose Begin decides whether anything is
 * shown.
 */
#include "_Tutorial/TutorialStarter.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "_Tutorial/TutorialSystem.hpp"

namespace Brimhold {

void TutorialStarter::Start() { SystemRegistry::Get<TutorialSystem>().Begin(); }

} // namespace Brimhold
