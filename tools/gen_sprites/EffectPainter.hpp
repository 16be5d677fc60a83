#pragma once

#include "SpriteCatalog.hpp"

#include <string>

namespace GenSprites {

// Battle effects: projectiles (all drawn flying towards +x, so the game turns them to their heading),
// the ground shadow, status marks, hit sparks, rings and the world hit-point bar.
class EffectPainter {
public:
    static void Register(SpriteCatalog& catalog);
    // Paints a projectile by its path name: "ThrowWeapon", "Skill/<id>", "Unit/<id>[_suffix]", "Enemy/<name>".
    // Returns false for a name it has no picture for.
    static bool AddProjectile(SpriteCatalog& catalog, const std::string& path);

    static void Comet(Canvas& c, Color color, Color core);
    static void Shadow(Canvas& c);
};

} // namespace GenSprites
