#pragma once
#include "Core/Table/Scripts/ContentReport.hpp"
#include "Core/Table/Scripts/ContentSet.hpp"
#include "Core/Table/Scripts/ResourceContentRules.hpp"
#include <string>
#include <vector>

namespace Brimhold {

// What the character views and the fight read from a rig: the bones "body" (hit point) and "weapon"
// (muzzle), the clips "idle", "move", "attack", "die", and a "fire" event on every attack clip; the hero's
// rig also has "attack_<n>" for every weapon id's last digit n.
class RigContentRules {
public:
    // The hero's rig; no table names it.
    static constexpr const char* HeroRigPath = "Rigs/Hero";

    // Checks every rig reference whose file exists under set.Root() (missing files are reported apart);
    // with checkSprites also that each sprite a rig attaches exists (sprites are painted at build time).
    static void Check(const ContentSet& set, const std::vector<ResourceContentRules::Reference>& references,
                      bool checkSprites, ContentReport& report);
    static std::vector<std::string> RequiredClips(const ContentSet& set, const std::string& rigPath);
};

} // namespace Brimhold
