#pragma once

#include "Track.hpp"

namespace GenSounds {

/// The music loops. Each is a whole number of bars and wraps its tails, so it repeats seamlessly.
class MusicTracks {
public:
    /// Title: calm and stately, harp arpeggios under a soft flute (C major, 80 bpm).
    static Track Splash();
    /// Battle: brisk drums, pulsing bass and a brass tune (D major, 128 bpm).
    static Track Stage();
    /// First dungeon: slow and heavy, a low drone, heartbeat and distant bells (A minor, 72 bpm).
    static Track Dungeon00();
    /// Second dungeon: tense and driving, an ostinato over toms and trembling strings (E phrygian, 112 bpm).
    static Track Dungeon01();
};

} // namespace GenSounds
