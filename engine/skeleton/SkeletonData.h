#pragma once
// A skeleton as exported to JSON: its bones, slots, region attachments and
// clips, already multiplied by the load scale. Plain data with no node and no
// log, so it can be read and checked on its own; the node reports the errors.
//
// Read: bones (name, parent, x, y, rotation, scaleX, scaleY, length), slots
// (name, bone, attachment, color "RRGGBBAA"), skins with region attachments,
// and clips with bone rotate/translate/scale and slot colour/attachment
// timelines. A clip's length is its last key time, whatever the timeline.

#include <string>
#include <vector>

namespace engine {

struct SkeletonColor {
    float r = 1, g = 1, b = 1, a = 1;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index into SkeletonData::bones, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown at setup, "" for none
    SkeletonColor color;
};

// A textured rectangle centred on (x, y) of its bone, turned by `rotation`
// degrees (counter-clockwise, y up, as the export writes it).
struct RegionAttachment {
    std::string name;  // the key the slot uses
    std::string path;  // the atlas region (the name when no path is given)
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
};

struct SkinSlotAttachments {
    int slot = 0;
    std::vector<RegionAttachment> attachments;
};

struct Skin {
    std::string name;
    std::vector<SkinSlotAttachments> slots;
    const RegionAttachment* find(int slot, const std::string& attachment) const;
};

enum class TimelineKind { Rotate, Translate, Scale, Color, Attachment };

// One key of a timeline; which values count depends on the kind.
struct TimelineKey {
    float time = 0;
    float v[4] = {0, 0, 0, 0};  // angle | x, y | r, g, b, a
    std::string attachment;     // attachment keys ("" hides the slot's picture)
    bool stepped = false;       // hold this key's values until the next one
};

struct Timeline {
    TimelineKind kind = TimelineKind::Rotate;
    int target = 0;                 // bone index for bone timelines, slot index for slot ones
    std::vector<TimelineKey> keys;  // sorted by time
};

struct AnimationClip {
    std::string name;
    float duration = 0;
    std::vector<Timeline> timelines;
};

class SkeletonData {
public:
    // Reads the JSON text at the given scale. On failure answers false with a
    // reason in `error` and leaves the data empty.
    bool parse(const std::string& jsonText, float scale, std::string& error);

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const AnimationClip* findAnimation(const std::string& name) const;
    const Skin* defaultSkin() const;

    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    std::vector<AnimationClip> animations;  // in the file's order
};

// Reads "RRGGBBAA" (or "RRGGBB"); false when it is not hex of that length.
bool parseSkeletonColor(const std::string& hex, SkeletonColor& out);

}  // namespace engine
