#pragma once
// One clip on a track: the current one, or one queued behind it. Entries are
// owned by their AnimationState; a pointer stays valid until the entry is
// replaced, cleared or has handed over to the entry behind it.

#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct TrackEntry {
    const AnimationClip* animation = nullptr;
    int trackIndex = 0;
    bool loop = false;
    double trackTime = 0;  // seconds this entry has played
    double delay = 0;      // a current entry's wait before its clock runs
    double startAt = 0;    // queued: the previous entry's track time at which this one starts
    TrackEntry* next = nullptr;

    const std::string& getAnimationName() const { return animation->name; }
    float getAnimationDuration() const { return animation->duration; }
    bool isLoop() const { return loop; }
    double getTrackTime() const { return trackTime; }
    TrackEntry* getNext() const { return next; }
    // A clip that does not loop is complete once it has played to its end.
    bool isComplete() const { return !loop && trackTime + 1e-6 >= animation->duration; }
    // The time inside the clip that is shown now.
    float clipTime() const;
};

}  // namespace engine
