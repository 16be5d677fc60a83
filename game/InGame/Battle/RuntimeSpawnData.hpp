#pragma once

namespace Brimhold {

// One spawn stream of the running phase.
struct RuntimeSpawnData {
    int EnemyId = 0;
    int Count = 0;
    float Interval = 0.001f; // seconds between spawns, at least 0.001
    float Timer = 0.0f;
    int Spawned = 0;
};

} // namespace Brimhold
