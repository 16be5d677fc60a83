/*
 * Plays rig clips on several tracks and turns them into world transforms for the bones. Update
 * advances the tracks, handing over to queued entries when due, then rebuilds the pose and calls
 * the event and completion handlers last, so they read the bones of this step. A track holds a
 * current entry, the one it blends from and a queue; later tracks write over earlier ones. Entries
 * that leave a track go to a spare list for reuse, so a TrackEntry pointer from the Set and Add
 * methods must not be used after that.
 */
#include "anim/Skeleton.hpp"
#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

Vec2 SampleVec(const std::vector<RigVecKey>& keys, float time) {
    if (time <= keys.front().Time) return keys.front().Value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time < keys[i].Time) {
            const auto& a = keys[i - 1];
            const float span = keys[i].Time - a.Time;
            return Vec2::Lerp(a.Value, keys[i].Value, span > 0 ? (time - a.Time) / span : 1.0f);
        }
    }
    return keys.back().Value;
}

// Interpolates the raw numbers, not the shortest way round, so keys 0 and 360 make a full turn.
float SampleAngle(const std::vector<RigAngleKey>& keys, float time) {
    if (time <= keys.front().Time) return keys.front().Value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time < keys[i].Time) {
            const auto& a = keys[i - 1];
            const float span = keys[i].Time - a.Time;
            const float t = span > 0 ? (time - a.Time) / span : 1.0f;
            return a.Value + (keys[i].Value - a.Value) * t;
        }
    }
    return keys.back().Value;
}

// Turns the shorter way, with delta from -180 up to but not including 180. From 350 to 10 the
// difference of -340 becomes 200 after the shift and delta 20, so half way is 360.
float LerpAngle(float a, float b, float t) {
    const float delta = std::fmod(std::fmod(b - a, 360.0f) + 540.0f, 360.0f) - 180.0f;
    return a + delta * t;
}

// Stops a runaway loop (a tiny clip advanced by a huge step) from firing events without end.
constexpr int MaxPassesPerStep = 1000;
constexpr int MaxEntriesPerStep = 64;

} // namespace

// A null rig is replaced by a one-bone rig, so the other methods can use _rig unchecked. _world is
// sized first because ApplyPose writes to it by index.
Skeleton::Skeleton(std::shared_ptr<const RigData> rig)
    : _rig(rig ? std::move(rig) : RigData::FromJson({{"bones", {{{"name", "root"}}}}}, "empty rig")) {
    _world.resize(_rig->Bones().size());
    ApplyPose();
}

std::unique_ptr<Skeleton::Playing> Skeleton::MakeEntry(std::string_view clip, bool loop, bool empty,
                                                       float mixDuration) {
    const RigClip* data = empty ? nullptr : _rig->FindClip(clip);
    if (!empty && !data) return nullptr;
    std::unique_ptr<Playing> entry;
    if (_spare.empty()) {
        entry = std::make_unique<Playing>();
    } else {
        // Entries are reused so that steady play allocates nothing.
        entry = std::move(_spare.back());
        _spare.pop_back();
        std::string name = std::move(entry->Entry.Clip); // keeps its buffer
        name.clear();
        *entry = Playing{};
        entry->Entry.Clip = std::move(name);
    }
    if (!empty) {
        entry->Clip = data;
        entry->Entry.Clip = entry->Clip->Name;
        entry->Entry.Duration = entry->Clip->Duration;
    } else {
        entry->Entry.MixDuration = std::max(0.0f, mixDuration);
        entry->Entry.Duration = entry->Entry.MixDuration;
    }
    // A loop of length 0 would use up no time in Advance and run without end, so it plays once.
    entry->Entry.Loop = loop && entry->Entry.Duration > 0;
    return entry;
}

TrackEntry* Skeleton::SetAnimation(int track, std::string_view clip, bool loop) {
    if (!ValidTrack(track)) return nullptr;
    auto entry = MakeEntry(clip, loop, false, 0);
    if (!entry) return nullptr;
    TrackEntry* result = &entry->Entry;
    RecycleQueue(track);
    Start(track, std::move(entry));
    return result;
}

// On an idle track the entry starts now and a negative delay becomes 0. Otherwise the delay is
// kept with its sign, which StartThreshold reads.
TrackEntry* Skeleton::AddAnimation(int track, std::string_view clip, bool loop, float delay) {
    if (!ValidTrack(track)) return nullptr;
    auto entry = MakeEntry(clip, loop, false, 0);
    if (!entry) return nullptr;
    TrackEntry* result = &entry->Entry;
    Track& t = _tracks[track];
    if (!t.CurrentEntry) {
        entry->Entry.Delay = std::max(0.0f, delay);
        Start(track, std::move(entry));
    } else {
        entry->QueueDelay = delay;
        t.Queue.push_back(std::move(entry));
    }
    return result;
}

void Skeleton::SetEmptyAnimation(int track, float mixDuration) {
    if (!ValidTrack(track)) return;
    RecycleQueue(track);
    Start(track, MakeEntry("", false, true, mixDuration));
}

TrackEntry* Skeleton::AddEmptyAnimation(int track, float mixDuration, float delay) {
    if (!ValidTrack(track)) return nullptr;
    auto entry = MakeEntry("", false, true, mixDuration);
    TrackEntry* result = &entry->Entry;
    Track& t = _tracks[track];
    if (!t.CurrentEntry) {
        entry->Entry.Delay = std::max(0.0f, delay);
        Start(track, std::move(entry));
    } else {
        entry->QueueDelay = delay;
        t.Queue.push_back(std::move(entry));
    }
    return result;
}

void Skeleton::Reserve(int entries, int queued) {
    const auto count = static_cast<std::size_t>(std::max(0, entries));
    _spare.reserve(count);
    while (_spare.size() < count) _spare.push_back(std::make_unique<Playing>());
    for (auto& track : _tracks) track.Queue.reserve(static_cast<std::size_t>(std::max(0, queued)));
    // One completion and a few events a step.
    _pending.reserve(std::max<std::size_t>(_pending.capacity(), 8));
}

void Skeleton::ClearTracks() {
    for (int i = 0; i < TrackCount; ++i) ClearTrack(i);
}

void Skeleton::Reset() {
    ClearTracks();
    _pending.clear();
    OnEvent = nullptr;
    OnComplete = nullptr;
    _flipX = false;
    ApplyPose();
}

void Skeleton::ClearTrack(int track) {
    if (!ValidTrack(track)) return;
    Track& t = _tracks[track];
    RecycleQueue(track);
    Recycle(t.CurrentEntry);
    Recycle(t.From);
}

const TrackEntry* Skeleton::Current(int track) const {
    if (!ValidTrack(track) || !_tracks[track].CurrentEntry) return nullptr;
    return &_tracks[track].CurrentEntry->Entry;
}

// Just one outgoing entry is kept: if a third clip starts while the first still blends into the
// second, the first is dropped and the blend starts from the second's full pose.
void Skeleton::Start(int track, std::unique_ptr<Playing> entry) {
    Track& t = _tracks[track];
    // The replaced entry's pose is held where it was and blended out over the new entry's mix.
    Recycle(t.From);
    t.From = std::move(t.CurrentEntry);
    t.CurrentEntry = std::move(entry);
}

void Skeleton::Update(float dt) {
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    for (int i = 0; i < TrackCount; ++i) UpdateTrack(i, dt);
    ApplyPose();
    Dispatch();
}

void Skeleton::UpdateTrack(int track, float dt) {
    Track& t = _tracks[track];
    float remaining = dt;
    for (int guard = 0; guard < MaxEntriesPerStep && t.CurrentEntry; ++guard) {
        Playing& current = *t.CurrentEntry;
        const float scale =
            std::isfinite(current.Entry.TimeScale) ? std::max(0.0f, current.Entry.TimeScale) : 0;
        float step = remaining * scale;
        const float waited = std::min(current.Entry.Delay, step);
        current.Entry.Delay -= waited;
        step -= waited;
        if (current.Entry.Delay > 0) return;
        if (!t.Queue.empty()) {
            const float threshold = StartThreshold(current, t.Queue.front()->QueueDelay);
            if (current.Entry.TrackTime + step >= threshold) {
                const float used = std::max(0.0f, threshold - current.Entry.TrackTime);
                Advance(track, current, used);
                remaining = scale > 0 ? (step - used) / scale : remaining;
                auto next = std::move(t.Queue.front());
                t.Queue.erase(t.Queue.begin());
                Start(track, std::move(next));
                continue;
            }
        }
        Advance(track, current, step);
        if (current.Entry.Clip.empty() && current.Completed && t.Queue.empty()) Finish(track);
        return;
    }
}

float Skeleton::StartThreshold(const Playing& previous, float delay) const {
    if (delay > 0) return delay;
    const TrackEntry& e = previous.Entry;
    const float end = e.Loop ? e.TrackTime - e.Time + e.Duration : e.Duration;
    return std::max(0.0f, end + delay);
}

void Skeleton::Advance(int track, Playing& entry, float step) {
    TrackEntry& e = entry.Entry;
    // Track and mix time run on after completion, because queued entries and the blend still
    // depend on them.
    e.TrackTime += step;
    if (e.MixTime < e.MixDuration) e.MixTime = std::min(e.MixDuration, e.MixTime + step);
    Track& t = _tracks[track];
    if (t.From && t.CurrentEntry.get() == &entry && e.MixTime >= e.MixDuration) Recycle(t.From);
    if (entry.Completed && e.Time < e.Duration) entry.Completed = false; // rewound by its owner
    if (entry.Completed) return;
    const float duration = e.Duration;
    // Whole passes are dropped along with their events: with duration 0.5, a step of 600.2 exceeds
    // 500 and is cut to 0.2.
    if (e.Loop && step > duration * MaxPassesPerStep) step = std::fmod(step, duration);
    while (!entry.Completed) {
        const float room = duration - e.Time;
        if (step < room) {
            FirePass(track, entry, e.Time, e.Time + step, false);
            e.Time += step;
            return;
        }
        FirePass(track, entry, e.Time, duration, true);
        step -= room;
        e.Time = duration;
        // Queued before Time returns to 0, so handlers see an entry standing at its end.
        _pending.push_back({track, false, {}, e});
        if (!e.Loop) {
            entry.Completed = true;
            return;
        }
        e.Time = 0;
    }
}

// The end is left out except at the clip's end, so an event on a step boundary fires once: one at
// 0.3 is skipped by the step from 0.1 to 0.3 and fired by the step from 0.3 to 0.5.
void Skeleton::FirePass(int track, const Playing& entry, float from, float to, bool inclusiveEnd) {
    if (!entry.Clip) return;
    for (const auto& event : entry.Clip->Events) {
        if (event.Time < from) continue;
        if (event.Time > to || (event.Time == to && !inclusiveEnd)) break;
        _pending.push_back({track, true, event, {}});
    }
}

void Skeleton::Finish(int track) {
    Recycle(_tracks[track].CurrentEntry);
    Recycle(_tracks[track].From);
}

void Skeleton::Recycle(std::unique_ptr<Playing>& entry) {
    if (entry) _spare.push_back(std::move(entry));
    entry.reset();
}

void Skeleton::RecycleQueue(int track) {
    for (auto& entry : _tracks[track].Queue) Recycle(entry);
    _tracks[track].Queue.clear();
}

// Works on a swapped-out batch, so handlers may start animations or reset the skeleton without
// disturbing the loop. The handlers are tested again for each item because a call may clear them.
void Skeleton::Dispatch() {
    if (_pending.empty()) return;
    std::vector<Pending> batch;
    batch.swap(_pending);
    for (const auto& pending : batch) {
        if (pending.IsEvent && OnEvent) OnEvent(pending.Track, pending.Event);
        if (!pending.IsEvent && OnComplete) OnComplete(pending.Track, pending.Entry);
    }
    batch.clear();
    if (_pending.empty()) _pending.swap(batch); // keep the capacity
}

// Writes just the channels that have keys; the others keep what the setup pose or earlier tracks
// left. Values build on the setup pose, not on lower tracks: setup rotation 30 and key 15 give 45.
void Skeleton::Sample(const Playing& entry, std::vector<LocalPose>& pose) const {
    if (!entry.Clip) return;
    const float time = std::clamp(entry.Entry.Time, 0.0f, entry.Clip->Duration);
    const auto& bones = _rig->Bones();
    for (const auto& timeline : entry.Clip->Bones) {
        const RigBone& setup = bones[timeline.Bone];
        LocalPose& p = pose[timeline.Bone];
        if (!timeline.Translate.empty()) p.Position = setup.Position + SampleVec(timeline.Translate, time);
        if (!timeline.Rotate.empty()) p.Rotation = setup.Rotation + SampleAngle(timeline.Rotate, time);
        if (!timeline.Scale.empty()) {
            const Vec2 s = SampleVec(timeline.Scale, time);
            p.Scale = {setup.Scale.x * s.x, setup.Scale.y * s.y};
        }
    }
}

void Skeleton::ApplyTrack(int track, std::vector<LocalPose>& pose) {
    const Track& t = _tracks[track];
    if (!t.CurrentEntry) return;
    const TrackEntry& e = t.CurrentEntry->Entry;
    if (!t.From || e.MixTime >= e.MixDuration) {
        Sample(*t.CurrentEntry, pose);
        return;
    }
    // Both entries are sampled over the same lower pose, so fading to an empty entry leads back to
    // the tracks below.
    _from = pose;
    Sample(*t.From, _from);
    Sample(*t.CurrentEntry, pose);
    // MixTime 0.05 of 0.2 gives 0.25, a quarter of the new pose; a zero MixDuration has already
    // returned above.
    const float alpha = e.MixTime / e.MixDuration;
    for (std::size_t i = 0; i < pose.size(); ++i) {
        pose[i].Position = Vec2::Lerp(_from[i].Position, pose[i].Position, alpha);
        pose[i].Rotation = LerpAngle(_from[i].Rotation, pose[i].Rotation, alpha);
        pose[i].Scale = Vec2::Lerp(_from[i].Scale, pose[i].Scale, alpha);
    }
}

void Skeleton::ApplyPose() {
    const auto& bones = _rig->Bones();
    _pose.resize(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i)
        _pose[i] = {bones[i].Position, bones[i].Rotation, bones[i].Scale};
    for (int i = 0; i < TrackCount; ++i) ApplyTrack(i, _pose);
    // Mirrors x above the root bones, so flipping moves a root at (3, 1) to (-3, 1) and carries
    // its children along.
    const BoneTransform root = _flipX ? BoneTransform{-1, 0, 0, 1, 0, 0} : BoneTransform{};
    // Parents come first in this order, so _world[parent] already belongs to this pose.
    for (int index : _rig->BoneOrder()) {
        const LocalPose& p = _pose[index];
        const BoneTransform local = BoneTransform::Local(p.Position, p.Rotation, p.Scale);
        const int parent = bones[index].Parent;
        _world[index] = (parent >= 0 ? _world[parent] : root) * local;
    }
}

void Skeleton::SetFlipX(bool flip) {
    if (flip == _flipX) return;
    _flipX = flip;
    ApplyPose();
}

Vec2 Skeleton::BoneWorldPosition(std::string_view bone) const {
    const int index = _rig->FindBone(bone);
    return index < 0 ? Vec2{} : _world[index].Position();
}

// Measured from the bone's x axis, so mirroring shows: an unscaled root turned by 30 gives 150
// when flipped. An unknown bone gives 0.
float Skeleton::BoneWorldRotation(std::string_view bone) const {
    const int index = _rig->FindBone(bone);
    return index < 0 ? 0.0f : _world[index].Rotation();
}

} // namespace Engine
