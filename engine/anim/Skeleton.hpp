#pragma once
#include "anim/BoneTransform.hpp"
#include "anim/RigData.hpp"
#include "core/Vec2.hpp"
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One clip playing on a track. Time runs within the current pass (0..Duration, back to 0 on each loop);
// TrackTime is the time since the entry started. Writing Time or TimeScale is allowed between updates.
struct TrackEntry {
    std::string Clip; // "" for an empty animation (the track fading back to the pose below it)
    bool Loop = false;
    float TimeScale = 1;
    float Time = 0;
    float MixDuration = 0; // blend from the entry it replaced, in this entry's scaled time
    float MixTime = 0;
    float Delay = 0;     // scaled seconds before an entry that started on an idle track begins
    float TrackTime = 0; // scaled seconds since it began
    float Duration = 0;  // the clip's length; an empty animation lasts its mix
};

// A posed instance of a rig: two tracks (1 over 0), queued and empty animations, mixing, event and
// complete callbacks. No rendering, no SDL: the battle model may own one and advance it by hand.
//
// Callbacks run at the end of Update, after the pose is applied, so a "fire" handler reads the bones at
// the pose of that step; a track's callbacks come in time order, track 0's before track 1's. A handler
// may change the animations (the pose follows on the next Update) but must not destroy the skeleton.
// A returned TrackEntry* stays valid until its entry leaves the track (replaced and mixed out, or cleared).
class Skeleton {
public:
    static constexpr int TrackCount = 2;

    explicit Skeleton(std::shared_ptr<const RigData> rig);

    TrackEntry* SetAnimation(int track, std::string_view clip, bool loop); // nullptr for a bad track or clip
    // Queued after the last entry of the track: delay > 0 counts from that entry's start, delay <= 0 from
    // its end (the end of its current pass when looping). On an idle track it starts at once.
    TrackEntry* AddAnimation(int track, std::string_view clip, bool loop, float delay);
    void SetEmptyAnimation(int track, float mixDuration);
    TrackEntry* AddEmptyAnimation(int track, float mixDuration, float delay);
    // Makes `entries` track entries ahead and room for `queued` queued ones per track, so an owner
    // that knows its most entries in use (a clip, the one it replaced, one queued) never allocates
    // on its first plays.
    void Reserve(int entries, int queued);
    void ClearTracks();
    // As a new skeleton of the same rig: no tracks, handlers or flip, the setup pose; storage kept.
    void Reset();
    void ClearTrack(int track);

    void Update(float dt);
    void ApplyPose();

    Vec2 BoneWorldPosition(std::string_view bone) const;  // rig space; (0,0) if absent
    float BoneWorldRotation(std::string_view bone) const; // degrees; 0 if absent
    const BoneTransform& BoneWorld(int bone) const { return _world[bone]; }
    const TrackEntry* Current(int track) const;
    void SetFlipX(bool flip); // mirrors the bones around the root at once
    bool FlipX() const { return _flipX; }
    const RigData& Rig() const { return *_rig; }
    const std::shared_ptr<const RigData>& RigPtr() const { return _rig; }

    std::function<void(int track, const RigEvent&)> OnEvent;
    std::function<void(int track, const TrackEntry&)> OnComplete;

private:
    struct Playing {
        TrackEntry Entry;
        const RigClip* Clip = nullptr;
        bool Completed = false; // a non-looping clip that reached its end
        float QueueDelay = 0;   // as given to AddAnimation, resolved when it becomes next
    };
    struct Track {
        std::unique_ptr<Playing> CurrentEntry;
        std::unique_ptr<Playing> From;
        std::vector<std::unique_ptr<Playing>> Queue; // a few entries at most
    };
    struct LocalPose {
        Vec2 Position;
        float Rotation = 0;
        Vec2 Scale{1, 1};
    };
    struct Pending {
        int Track = 0;
        bool IsEvent = false;
        RigEvent Event;
        TrackEntry Entry;
    };

    std::unique_ptr<Playing> MakeEntry(std::string_view clip, bool loop, bool empty, float mixDuration);
    void Recycle(std::unique_ptr<Playing>& entry);
    void RecycleQueue(int track);
    bool ValidTrack(int track) const { return track >= 0 && track < TrackCount; }
    void Start(int track, std::unique_ptr<Playing> entry);
    void UpdateTrack(int track, float dt);
    float StartThreshold(const Playing& previous, float delay) const;
    void Advance(int track, Playing& entry, float step);
    void FirePass(int track, const Playing& entry, float from, float to, bool inclusiveEnd);
    void Finish(int track);
    void Sample(const Playing& entry, std::vector<LocalPose>& pose) const;
    void ApplyTrack(int track, std::vector<LocalPose>& pose);
    void Dispatch();

    std::shared_ptr<const RigData> _rig;
    std::array<Track, TrackCount> _tracks;
    std::vector<BoneTransform> _world;
    std::vector<LocalPose> _pose;
    std::vector<LocalPose> _from; // scratch for mixing, kept to avoid allocations
    std::vector<Pending> _pending;
    std::vector<std::unique_ptr<Playing>> _spare;
    bool _flipX = false;
};

} // namespace Engine
