#pragma once
// A skeleton character: a node made from "NAME.json" and "NAME.atlas" that
// plays named clips on tracks and draws each region attachment as a quad.
//
// Clips advance in the node's per-frame update, also while it is hidden or at
// scale 0. An unknown clip or slot name writes a log line and changes
// nothing; an unreadable skeleton file writes a log line and gives an empty
// skeleton that is still a valid node. The bounding box is the box around the
// attachments as they are posed now (whatever their slots' alpha), in the
// parent's coordinates.

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonPose.h"

namespace engine {

struct ClipInfo {
    std::string name;
    float duration = 0;
};

class SkeletonAnimation : public Node {
public:
    // Files are looked up on the asset search path; `scale` multiplies every
    // length of the skeleton (bones, attachments, translations).
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale = 1.0f);
    bool initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale);

    // --- tracks ---
    // Replaces the track's clip and drops its queue; null for an unknown clip.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Queues behind the track's last entry (or starts it on an empty track);
    // null for an unknown clip.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTracks();
    void clearTrack(int track = 0);
    // The track's current entry (its `next` is what is queued), or null.
    TrackEntry* getCurrent(int track = 0) const { return state_.getCurrent(track); }

    // --- slots and clips ---
    Slot* findSlot(const std::string& name);  // null (and a log line) when it has none
    // Every clip with its length, in the file's order.
    std::vector<ClipInfo> getAnimations() const;
    const AnimationClip* findAnimation(const std::string& name) const { return data_.findAnimation(name); }
    const SkeletonData& getSkeletonData() const { return data_; }
    const SkeletonPose& getPose() const;
    bool isEmpty() const { return data_.bones.empty(); }

    // --- node ---
    void onEnter() override;
    void update(float dt) override;
    Rect getBoundingBox() const override;
    void draw(DrawList& list, const Affine& world, float alpha) override;
    const char* className() const override { return "SkeletonAnimation"; }
    std::string describe() const override { return jsonFile_; }
    ~SkeletonAnimation() override;

protected:
    SkeletonAnimation() = default;

private:
    struct RegionLook {
        RefPtr<Texture> texture;
        Vec2 uv[4];  // bl, br, tr, tl
    };
    const RegionLook& lookFor(const RegionAttachment& attachment);
    void ensurePose() const;

    std::string jsonFile_, atlasFile_;
    SkeletonData data_;
    Atlas atlas_;
    AnimationState state_;
    mutable SkeletonPose pose_;
    mutable bool poseDirty_ = true;
    std::vector<std::pair<std::string, RegionLook>> looks_;  // by region path
};

}  // namespace engine
