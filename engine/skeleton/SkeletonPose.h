#pragma once
// A skeleton as it stands now: each bone's local values and world transform
// (in the skeleton's own space, y up), each slot's colour and attachment.
// Clips write into it; drawing and bounding boxes read from it.

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct Bone {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Affine world;  // bone space to skeleton space
};

// A slot shows one attachment of its bone, tinted by its colour. Its alpha
// may be set freely (0 draws the attachment fully transparent).
struct Slot {
    const SlotData* data = nullptr;
    SkeletonColor color;
    std::string attachment;  // "" shows nothing
    const std::string& getName() const { return data->name; }
};

class SkeletonPose {
public:
    // Takes the data's setup pose; the data must outlive the pose.
    void reset(const SkeletonData* data);
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Writes the values a clip keys at `time` (seconds into the clip).
    void applyClip(const AnimationClip& clip, float time);
    void updateWorldTransforms();

    Slot* findSlot(const std::string& name);
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    const std::vector<Bone>& bones() const { return bones_; }

    // The region a slot shows now and its corners in skeleton space
    // (bottom-left, bottom-right, top-right, top-left); null when it shows none.
    const RegionAttachment* attachmentCorners(size_t slot, Vec2 corners[4]) const;
    // The box around every attachment shown now; false when none is shown.
    bool bounds(Rect& out) const;

private:
    const SkeletonData* data_ = nullptr;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

}  // namespace engine
