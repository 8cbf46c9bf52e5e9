#pragma once
// Tracks of clips. Each track has a current entry and a queue behind it:
// set replaces the current clip and drops the queue; add queues behind the
// last entry. With no delay a queued clip starts when the entry before it
// ends (for a looping entry, at the end of the loop in progress); with a
// delay it starts that many seconds after the entry before it started. A clip
// that does not loop and has ended stays current, holding its last pose,
// until something replaces it. Time left over in a frame carries into the
// next clip, so a chain of clips keeps exact time.

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/TrackEntry.h"

namespace engine {

class AnimationState {
public:
    // Tolerance for frame-summed times meeting a clip's end.
    static constexpr double kTimeTolerance = 1e-6;

    // Null when `clip` is null (nothing changes then).
    TrackEntry* setAnimation(int track, const AnimationClip* clip, bool loop);
    TrackEntry* addAnimation(int track, const AnimationClip* clip, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();
    TrackEntry* getCurrent(int track) const;
    size_t trackCount() const { return tracks_.size(); }
    bool empty() const;

    void update(double dt);
    // Poses the skeleton as the current clips stand, lower tracks first. With
    // no clip on any track the pose is left as it is.
    void apply(SkeletonPose& pose) const;

private:
    TrackEntry* newEntry(int track, const AnimationClip* clip, bool loop);
    void freeChain(TrackEntry* first);
    TrackEntry*& slotFor(int track);

    std::vector<TrackEntry*> tracks_;  // current entry of each track
    std::vector<std::unique_ptr<TrackEntry>> entries_;
    std::vector<TrackEntry*> free_;  // recycled, so steady play allocates nothing
};

}  // namespace engine
