/*
 * Turns skeleton JSON into bones, slots, skins and clips that refer to each other by list index
 * instead of by name. SkeletonData::parse runs the readers in turn, each looking names up in what
 * the earlier ones stored. number, text and member give a default for an absent or null field and
 * throw ParseError for a wrong type. parse catches that, empties the data and passes the reason
 * on, so a caller gets a whole skeleton or an empty one. Lengths are multiplied by scale as they
 * are read; angles and scale factors are not.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Keeps the file's key order, so clips list in the order they were exported.
using Json = nlohmann::ordered_json;

// Thrown by the readers below and caught in SkeletonData::parse; the reason becomes its error text
// unchanged.
struct ParseError {
    std::string reason;
};

float number(const Json& obj, const char* key, float fallback) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    if (!it->is_number()) throw ParseError{std::string("\"") + key + "\" is not a number"};
    return it->get<float>();
}

std::string text(const Json& obj, const char* key, const std::string& fallback) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    if (!it->is_string()) throw ParseError{std::string("\"") + key + "\" is not a string"};
    return it->get<std::string>();
}

// Returns a reference to spare a copy of the subtree, so an absent member needs a value that
// outlives the call: the static null. Iterating over null runs zero times, which lets callers loop
// without a check.
const Json& member(const Json& obj, const char* key, Json::value_t type) {
    static const Json empty;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return empty;
    if (it->type() != type) throw ParseError{std::string("\"") + key + "\" has the wrong type"};
    return *it;
}

// The largest key time anywhere inside a clip, timelines we do not play included.
float lastKeyTime(const Json& node) {
    // Starting at 0 gives a clip without timed keys a duration of 0. Keys at 0.5 in one timeline
    // and 1.2 in another give 1.2.
    float last = 0;
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.key() == "time" && it->is_number())
                last = std::max(last, it->get<float>());
            else
                last = std::max(last, lastKeyTime(*it));
        }
    } else if (node.is_array()) {
        for (const auto& item : node) last = std::max(last, lastKeyTime(item));
    }
    return last;
}

// A curve of another type, such as a list of numbers, counts as not stepped. The type test has to
// come before get, which would throw on it.
bool isStepped(const Json& key) {
    auto it = key.find("curve");
    return it != key.end() && it->is_string() && it->get<std::string>() == "stepped";
}

// The kind decides how much of v is filled: one number for a rotation, two for a translation or
// scale, four for a colour. `where` serves the error messages.
Timeline readKeys(const Json& keys, TimelineKind kind, int target, float scale, const std::string& where) {
    if (!keys.is_array()) throw ParseError{where + " is not a list of keys"};
    Timeline timeline;
    timeline.kind = kind;
    timeline.target = target;
    for (const auto& k : keys) {
        if (!k.is_object()) throw ParseError{where + " has a key that is not an object"};
        TimelineKey key;
        key.time = number(k, "time", 0);
        key.stepped = isStepped(k);
        switch (kind) {
            case TimelineKind::Rotate:
                // Older exports write "angle", newer ones "value".
                key.v[0] = number(k, "angle", number(k, "value", 0));
                break;
            case TimelineKind::Translate:
                key.v[0] = number(k, "x", 0) * scale;
                key.v[1] = number(k, "y", 0) * scale;
                break;
            // A missing axis means 1, no change, where a missing offset means 0. The factors are
            // ratios, so the skeleton's scale does not touch them.
            case TimelineKind::Scale:
                key.v[0] = number(k, "x", 1);
                key.v[1] = number(k, "y", 1);
                break;
            case TimelineKind::Color: {
                SkeletonColor c;
                // "color" wins over "rgba"; with neither, the key is opaque white.
                std::string hex = text(k, "color", text(k, "rgba", "ffffffff"));
                // NOLINTNEXTLINE(performance-inefficient-string-concatenation): built once, as it throws
                if (!parseSkeletonColor(hex, c)) throw ParseError{where + " has a bad colour \"" + hex + "\""};
                key.v[0] = c.r;
                key.v[1] = c.g;
                key.v[2] = c.b;
                key.v[3] = c.a;
                break;
            }
            case TimelineKind::Attachment:
                key.attachment = text(k, "name", "");
                // A name cannot be blended between two keys, so the key is stepped whatever its
                // curve says.
                key.stepped = true;
                break;
        }
        timeline.keys.push_back(std::move(key));
    }
    // Puts the keys in ascending time whatever the file's order. The sort is stable, so two keys
    // at 0.5 stay in the order they were written.
    std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                     [](const TimelineKey& a, const TimelineKey& b) { return a.time < b.time; });
    return timeline;
}

// A bone's or an attachment's place in its parent: offset (scaled with the
// skeleton), turn and scale.
template <class Placed>
void readPlacement(Placed& out, const Json& j, float scale) {
    out.x = number(j, "x", 0) * scale;
    out.y = number(j, "y", 0) * scale;
    out.rotation = number(j, "rotation", 0);
    out.scaleX = number(j, "scaleX", 1);
    out.scaleY = number(j, "scaleY", 1);
}

RegionAttachment readAttachment(const std::string& name, const Json& a, float scale) {
    RegionAttachment r;
    // The name stays the skin's key, which Skin::find compares. A key "hand" whose "name" is
    // "hand-2" and that has no "path" gives name "hand" and path "hand-2".
    r.name = name;
    // A slot's attachment may be renamed: "name" then gives the picture.
    r.path = text(a, "path", text(a, "name", name));
    readPlacement(r, a, scale);
    r.width = number(a, "width", 0) * scale;
    r.height = number(a, "height", 0) * scale;
    return r;
}

void readBones(SkeletonData& data, const Json& root, float scale) {
    for (const auto& b : member(root, "bones", Json::value_t::array)) {
        if (!b.is_object()) throw ParseError{"a bone is not an object"};
        BoneData bone;
        bone.name = text(b, "name", "");
        if (bone.name.empty()) throw ParseError{"a bone has no name"};
        std::string parent = text(b, "parent", "");
        if (!parent.empty()) {
            // The search covers the bones stored so far, so a parent listed after its child is
            // reported as unknown. A parent's index is therefore lower than its child's, and one
            // pass from the front meets parents first.
            bone.parent = data.findBone(parent);  // parents come first in the list
            if (bone.parent < 0)
                throw ParseError{"bone \"" + bone.name + "\" has an unknown parent \"" + parent + "\""};
        }
        readPlacement(bone, b, scale);
        bone.length = number(b, "length", 0) * scale;
        data.bones.push_back(std::move(bone));
    }
}

void readSlots(SkeletonData& data, const Json& root) {
    for (const auto& s : member(root, "slots", Json::value_t::array)) {
        if (!s.is_object()) throw ParseError{"a slot is not an object"};
        SlotData slot;
        slot.name = text(s, "name", "");
        std::string bone = text(s, "bone", "");
        // A slot that gives no bone fails here too: it searches for an empty name, and readBones
        // lets no bone have one.
        slot.bone = data.findBone(bone);
        if (slot.bone < 0) throw ParseError{"slot \"" + slot.name + "\" has an unknown bone \"" + bone + "\""};
        slot.attachment = text(s, "attachment", "");
        std::string hex = text(s, "color", "ffffffff");
        if (!parseSkeletonColor(hex, slot.color)) throw ParseError{"slot \"" + slot.name + "\" has a bad colour"};
        // The file's order must be kept, as SkeletonAnimation::draw adds its quads in slot order.
        data.slots.push_back(std::move(slot));
    }
}

void readSkin(SkeletonData& data, const std::string& name, const Json& slotMap, float scale) {
    if (!slotMap.is_object()) throw ParseError{"skin \"" + name + "\" is not an object"};
    Skin skin;
    skin.name = name;
    for (auto it = slotMap.begin(); it != slotMap.end(); ++it) {
        int slot = data.findSlot(it.key());
        if (slot < 0) throw ParseError{"skin \"" + name + "\" names an unknown slot \"" + it.key() + "\""};
        if (!it->is_object()) throw ParseError{"skin \"" + name + "\" slot \"" + it.key() + "\" is not an object"};
        SkinSlotAttachments entry;
        entry.slot = slot;
        for (auto a = it->begin(); a != it->end(); ++a) {
            if (!a->is_object()) throw ParseError{"attachment \"" + a.key() + "\" is not an object"};
            std::string type = text(*a, "type", "region");
            if (type != "region") continue;  // meshes, boxes, paths: not drawn here
            entry.attachments.push_back(readAttachment(a.key(), *a, scale));
        }
        skin.slots.push_back(std::move(entry));
    }
    data.skins.push_back(std::move(skin));
}

// Skins: an object of skin name -> slots (older exports) or a list of
// {name, attachments} (newer ones).
void readSkins(SkeletonData& data, const Json& root, float scale) {
    // member cannot be used here: it accepts a single type, and this field may have either of two.
    auto skinsIt = root.find("skins");
    if (skinsIt == root.end() || skinsIt->is_null()) return;
    if (skinsIt->is_object()) {
        for (auto it = skinsIt->begin(); it != skinsIt->end(); ++it) readSkin(data, it.key(), *it, scale);
    } else if (skinsIt->is_array()) {
        for (const auto& s : *skinsIt) {
            if (!s.is_object()) throw ParseError{"a skin is not an object"};
            auto attachments = s.find("attachments");
            // A skin without attachments becomes one without slots, and one without a name becomes
            // "default", the name defaultSkin looks for. The conditional yields a temporary that
            // lives until readSkin returns.
            readSkin(data, text(s, "name", "default"), attachments == s.end() ? Json::object() : *attachments, scale);
        }
    } else {
        throw ParseError{"\"skins\" has the wrong type"};
    }
}

// The timelines a clip plays, by their key under a bone or a slot; others are skipped.
struct TimelineName {
    const char* key;
    TimelineKind kind;
};
const TimelineName kBoneTimelines[] = {
    {"rotate", TimelineKind::Rotate}, {"translate", TimelineKind::Translate}, {"scale", TimelineKind::Scale}};
const TimelineName kSlotTimelines[] = {
    {"color", TimelineKind::Color}, {"rgba", TimelineKind::Color}, {"attachment", TimelineKind::Attachment}};

// The timelines under one bone or slot of a clip (`what` is "bone" or "slot").
template <size_t N>
void readTimelines(AnimationClip& clip, const Json& timelines, const char* what,
                   int (SkeletonData::*find)(const std::string&) const, const SkeletonData& data,
                   const TimelineName (&names)[N], float scale) {
    // The object test is for a clip without this section, where member hands over null.
    for (auto b = timelines.begin(); timelines.is_object() && b != timelines.end(); ++b) {
        // `find` is findBone or findSlot, passed as a member pointer so that one loop serves both
        // sections.
        int target = (data.*find)(b.key());
        if (target < 0)
            throw ParseError{"clip \"" + clip.name + "\" names an unknown " + what + " \"" + b.key() + "\""};
        if (!b->is_object())
            throw ParseError{"clip \"" + clip.name + "\" " + what + " \"" + b.key() + "\" is not an object"};
        for (auto t = b->begin(); t != b->end(); ++t) {
            std::string where = "clip \"" + clip.name + "\" " + what + " \"" + b.key() + "\" " + t.key();
            for (const TimelineName& name : names) {
                if (t.key() != name.key) continue;
                clip.timelines.push_back(readKeys(*t, name.kind, target, scale, where));
                break;
            }
        }
    }
}

void readClips(SkeletonData& data, const Json& root, float scale) {
    const Json& clips = member(root, "animations", Json::value_t::object);
    // No "animations" member at all: a skeleton without clips is accepted.
    if (!clips.is_object()) return;
    for (auto it = clips.begin(); it != clips.end(); ++it) {
        if (!it->is_object()) throw ParseError{"clip \"" + it.key() + "\" is not an object"};
        AnimationClip clip;
        clip.name = it.key();
        // Taken from the whole clip, so if a skipped timeline ends at 2 and the bones' last key is
        // at 1.5, the clip still lasts 2.
        clip.duration = lastKeyTime(*it);
        readTimelines(clip, member(*it, "bones", Json::value_t::object), "bone", &SkeletonData::findBone, data,
                      kBoneTimelines, scale);
        readTimelines(clip, member(*it, "slots", Json::value_t::object), "slot", &SkeletonData::findSlot, data,
                      kSlotTimelines, scale);
        data.animations.push_back(std::move(clip));
    }
}

}  // namespace

// Takes rrggbb or rrggbbaa without a leading "#". "ff8000" gives red 1, green 128 / 255 (about
// 0.5), blue 0 and alpha 1. All digits are checked before the first write, so a failure leaves
// `out` as it was and stoi gets nothing it would throw on.
bool parseSkeletonColor(const std::string& hex, SkeletonColor& out) {
    if (hex.size() != 8 && hex.size() != 6) return false;
    // The cast is needed where char is signed: isxdigit is undefined for the negative values that
    // non-ASCII bytes have there.
    for (char ch : hex)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    auto channel = [&](size_t i) { return std::stoi(hex.substr(i, 2), nullptr, 16) / 255.0f; };
    out.r = channel(0);
    out.g = channel(2);
    out.b = channel(4);
    out.a = hex.size() == 8 ? channel(6) : 1.0f;
    return true;
}

// Null also for an attachment that readSkin skipped because of its type. The pointer leads into
// this skin's own lists and lasts as long as they are unchanged.
const RegionAttachment* Skin::find(int slot, const std::string& attachment) const {
    for (const auto& s : slots) {
        if (s.slot != slot) continue;
        for (const auto& a : s.attachments)
            if (a.name == attachment) return &a;
    }
    return nullptr;
}

// The first of several equal names wins. The readers take a negative result as an unknown name.
int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimationClip* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

// Falls back on the first skin, so a skeleton whose skins all have other names still has one to
// show; null when there are none.
const Skin* SkeletonData::defaultSkin() const {
    for (const auto& s : skins)
        if (s.name == "default") return &s;
    return skins.empty() ? nullptr : &skins.front();
}

// Empties the object first, so nothing of an earlier skeleton mixes with the new one. That also
// ends the pointers findAnimation and defaultSkin gave out before. `error` is written on failure
// alone.
bool SkeletonData::parse(const std::string& jsonText, float scale, std::string& error) {
    *this = SkeletonData();
    Json root;
    try {
        // In a try of its own, so broken JSON ends here with the library's message, before any
        // reader runs.
        root = Json::parse(jsonText);
    } catch (const Json::exception& e) {
        error = e.what();
        return false;
    }
    try {
        if (!root.is_object()) throw ParseError{"the top level is not an object"};
        // In this order: slots name bones, skins name slots, clips name both.
        readBones(*this, root, scale);
        readSlots(*this, root);
        readSkins(*this, root, scale);
        readClips(*this, root, scale);
    } catch (const ParseError& e) {
        *this = SkeletonData();
        error = e.reason;
        return false;
    } catch (const Json::exception& e) {
        *this = SkeletonData();
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace engine
