#pragma once

#include "Track.hpp"

namespace GenSounds {

/// Short one-shot effects for the battle and the interface.
class SoundEffects {
public:
    /// A quick blade whoosh with a falling zap.
    static Track HeroAttack();
    /// A small coin landing: a bright metallic clink and two little bounces.
    static Track CoinDrop();
    /// A draw reveal: a rising run of bells opening onto a shimmering chord with sparkles.
    static Track Gacha();
    /// A soft, short click.
    static Track Button();
    /// A dull two-pulse buzz: not allowed.
    static Track ButtonLock();
};

} // namespace GenSounds
