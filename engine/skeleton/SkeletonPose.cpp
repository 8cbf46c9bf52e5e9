/*
 * Turns a skeleton's data and the clips playing on it into bone transforms, slot looks and picture
 * corners. reset() ties the pose to its data; a frame then takes the setup pose, applies its clips
 * in order and ends with updateWorldTransforms(). applyClip() changes local bone values and slot
 * state, so attachmentCorners() and bounds() see moved bones only after that last pass, while a
 * slot's new attachment shows at once. Bone and slot indices in a clip must fit the data given to
 * reset().
 */
#include "engine/skeleton/SkeletonPose.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Translate, then rotate (degrees, counter-clockwise), then scale.
Affine localTransform(float x, float y, float degrees, float sx, float sy) {
    float r = degrees * kPi / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {c * sx, s * sx, -s * sy, c * sy, x, y};
}

// Index of the last key at or before `time`, or -1 before the first key.
int keyAt(const std::vector<TimelineKey>& keys, float time) {
    // Finding the first key later than `time` and stepping back one makes a key count from its
    // exact time on. Keys at 0, 0.5 and 1 give index 1 for time 0.5; of two keys at the same time
    // the later one wins.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const TimelineKey& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// Linear between the key at or before `time` and the one after it.
void sample(const std::vector<TimelineKey>& keys, int i, float time, int count, float* out) {
    const TimelineKey& a = keys[i];
    if (a.stepped || i + 1 >= static_cast<int>(keys.size())) {
        for (int n = 0; n < count; ++n) out[n] = a.v[n];
        return;
    }
    const TimelineKey& b = keys[i + 1];
    float span = b.time - a.time;
    // With 10 at 1 s and 30 at 2 s, time 1.25 gives p = 0.25 and a value of 15. The span test
    // keeps two keys at one time from dividing by zero.
    float p = span > 0 ? (time - a.time) / span : 1.0f;
    for (int n = 0; n < count; ++n) out[n] = a.v[n] + (b.v[n] - a.v[n]) * p;
}

}  // namespace

void SkeletonPose::reset(const SkeletonData* data) {
    data_ = data;
    bones_.assign(data ? data->bones.size() : 0, Bone());
    slots_.assign(data ? data->slots.size() : 0, Slot());
    // Slots point straight into the data's vector, and the slot setup pass below reads through
    // these pointers, so they must be set first.
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data->slots[i];
    setBonesToSetupPose();
    setSlotsToSetupPose();
    updateWorldTransforms();
}

void SkeletonPose::setBonesToSetupPose() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& d = data_->bones[i];
        bones_[i].x = d.x;
        bones_[i].y = d.y;
        bones_[i].rotation = d.rotation;
        bones_[i].scaleX = d.scaleX;
        bones_[i].scaleY = d.scaleY;
    }
}

void SkeletonPose::setSlotsToSetupPose() {
    for (auto& s : slots_) {
        s.color = s.data->color;
        s.attachment = s.data->attachment;
    }
}

void SkeletonPose::applyClip(const AnimationClip& clip, float time) {
    float v[4];
    for (const Timeline& t : clip.timelines) {
        int i = keyAt(t.keys, time);
        if (i < 0) continue;  // before its first key the setup value stands
        switch (t.kind) {
            case TimelineKind::Rotate:
                sample(t.keys, i, time, 1, v);
                // The key is an offset from the setup angle, not from the current one: setup 30
                // with key 15 gives 45 however often this runs, and a later clip replaces the
                // angle instead of adding to it.
                bones_[t.target].rotation = data_->bones[t.target].rotation + v[0];
                break;
            case TimelineKind::Translate:
                sample(t.keys, i, time, 2, v);
                bones_[t.target].x = data_->bones[t.target].x + v[0];
                bones_[t.target].y = data_->bones[t.target].y + v[1];
                break;
            case TimelineKind::Scale:
                sample(t.keys, i, time, 2, v);
                bones_[t.target].scaleX = data_->bones[t.target].scaleX * v[0];
                bones_[t.target].scaleY = data_->bones[t.target].scaleY * v[1];
                break;
            case TimelineKind::Color:
                sample(t.keys, i, time, 4, v);
                // Unlike the bone values, a colour key replaces the slot's colour outright; the
                // setup colour plays no part.
                slots_[t.target].color = {v[0], v[1], v[2], v[3]};
                break;
            case TimelineKind::Attachment:
                slots_[t.target].attachment = t.keys[i].attachment;
                break;
        }
    }
}

void SkeletonPose::updateWorldTransforms() {
    // Parents come before their children in the data, so one pass suffices.
    for (size_t i = 0; i < bones_.size(); ++i) {
        Bone& b = bones_[i];
        Affine local = localTransform(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
        int parent = data_->bones[i].parent;
        // The parent's world transform was written earlier in this same loop, so it already holds
        // this frame's values.
        b.world = parent >= 0 ? bones_[parent].world.concat(local) : local;
    }
}

Slot* SkeletonPose::findSlot(const std::string& name) {
    for (auto& s : slots_)
        if (s.data->name == name) return &s;
    return nullptr;
}

const RegionAttachment* SkeletonPose::attachmentCorners(size_t slot, Vec2 corners[4]) const {
    const Slot& s = slots_[slot];
    if (s.attachment.empty()) return nullptr;
    const Skin* skin = data_->defaultSkin();
    const RegionAttachment* a = skin ? skin->find(static_cast<int>(slot), s.attachment) : nullptr;
    if (!a) return nullptr;
    Affine m = bones_[s.data->bone].world.concat(localTransform(a->x, a->y, a->rotation, a->scaleX, a->scaleY));
    float hw = a->width / 2, hh = a->height / 2;
    corners[0] = m.apply({-hw, -hh});
    corners[1] = m.apply({hw, -hh});
    corners[2] = m.apply({hw, hh});
    corners[3] = m.apply({-hw, hh});
    return a;
}

bool SkeletonPose::bounds(Rect& out) const {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    Vec2 c[4];
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!attachmentCorners(i, c)) continue;
        for (const Vec2& p : c) {
            // The first corner seeds the box. Starting from the zeros above would drag the origin
            // in: a picture spanning x 10 to 20 would give 0 to 20.
            if (!any) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                any = true;
            }
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    out = Rect(minX, minY, maxX - minX, maxY - minY);
    return any;
}

}  // namespace engine
