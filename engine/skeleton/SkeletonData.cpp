#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Keeps the file's key order, so clips list in the order they were exported.
using Json = nlohmann::ordered_json;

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

const Json& member(const Json& obj, const char* key, Json::value_t type) {
    static const Json empty;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return empty;
    if (it->type() != type) throw ParseError{std::string("\"") + key + "\" has the wrong type"};
    return *it;
}

// The largest key time anywhere inside a clip, timelines we do not play included.
float lastKeyTime(const Json& node) {
    float last = 0;
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.key() == "time" && it->is_number()) last = std::max(last, it->get<float>());
            else last = std::max(last, lastKeyTime(*it));
        }
    } else if (node.is_array()) {
        for (const auto& item : node) last = std::max(last, lastKeyTime(item));
    }
    return last;
}

bool isStepped(const Json& key) {
    auto it = key.find("curve");
    return it != key.end() && it->is_string() && it->get<std::string>() == "stepped";
}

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
        case TimelineKind::Scale:
            key.v[0] = number(k, "x", 1);
            key.v[1] = number(k, "y", 1);
            break;
        case TimelineKind::Color: {
            SkeletonColor c;
            std::string hex = text(k, "color", text(k, "rgba", "ffffffff"));
            if (!parseSkeletonColor(hex, c)) throw ParseError{where + " has a bad colour \"" + hex + "\""};
            key.v[0] = c.r; key.v[1] = c.g; key.v[2] = c.b; key.v[3] = c.a;
            break;
        }
        case TimelineKind::Attachment:
            key.attachment = text(k, "name", "");
            key.stepped = true;
            break;
        }
        timeline.keys.push_back(std::move(key));
    }
    std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                     [](const TimelineKey& a, const TimelineKey& b) { return a.time < b.time; });
    return timeline;
}

RegionAttachment readAttachment(const std::string& name, const Json& a, float scale) {
    RegionAttachment r;
    r.name = name;
    // A slot's attachment may be renamed: "name" then gives the picture.
    r.path = text(a, "path", text(a, "name", name));
    r.x = number(a, "x", 0) * scale;
    r.y = number(a, "y", 0) * scale;
    r.rotation = number(a, "rotation", 0);
    r.scaleX = number(a, "scaleX", 1);
    r.scaleY = number(a, "scaleY", 1);
    r.width = number(a, "width", 0) * scale;
    r.height = number(a, "height", 0) * scale;
    return r;
}

}  // namespace

bool parseSkeletonColor(const std::string& hex, SkeletonColor& out) {
    if (hex.size() != 8 && hex.size() != 6) return false;
    for (char ch : hex)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    auto channel = [&](size_t i) { return std::stoi(hex.substr(i, 2), nullptr, 16) / 255.0f; };
    out.r = channel(0);
    out.g = channel(2);
    out.b = channel(4);
    out.a = hex.size() == 8 ? channel(6) : 1.0f;
    return true;
}

const RegionAttachment* Skin::find(int slot, const std::string& name) const {
    for (const auto& s : slots) {
        if (s.slot != slot) continue;
        for (const auto& a : s.attachments)
            if (a.name == name) return &a;
    }
    return nullptr;
}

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

const Skin* SkeletonData::defaultSkin() const {
    for (const auto& s : skins)
        if (s.name == "default") return &s;
    return skins.empty() ? nullptr : &skins.front();
}

bool SkeletonData::parse(const std::string& jsonText, float scale, std::string& error) {
    *this = SkeletonData();
    Json root;
    try {
        root = Json::parse(jsonText);
    } catch (const Json::exception& e) {
        error = e.what();
        return false;
    }
    try {
        if (!root.is_object()) throw ParseError{"the top level is not an object"};

        for (const auto& b : member(root, "bones", Json::value_t::array)) {
            if (!b.is_object()) throw ParseError{"a bone is not an object"};
            BoneData bone;
            bone.name = text(b, "name", "");
            if (bone.name.empty()) throw ParseError{"a bone has no name"};
            std::string parent = text(b, "parent", "");
            if (!parent.empty()) {
                bone.parent = findBone(parent);
                if (bone.parent < 0) throw ParseError{"bone \"" + bone.name + "\" has an unknown parent \"" + parent + "\""};
            }
            bone.x = number(b, "x", 0) * scale;
            bone.y = number(b, "y", 0) * scale;
            bone.rotation = number(b, "rotation", 0);
            bone.scaleX = number(b, "scaleX", 1);
            bone.scaleY = number(b, "scaleY", 1);
            bone.length = number(b, "length", 0) * scale;
            bones.push_back(std::move(bone));
        }

        for (const auto& s : member(root, "slots", Json::value_t::array)) {
            if (!s.is_object()) throw ParseError{"a slot is not an object"};
            SlotData slot;
            slot.name = text(s, "name", "");
            std::string bone = text(s, "bone", "");
            slot.bone = findBone(bone);
            if (slot.bone < 0) throw ParseError{"slot \"" + slot.name + "\" has an unknown bone \"" + bone + "\""};
            slot.attachment = text(s, "attachment", "");
            std::string hex = text(s, "color", "ffffffff");
            if (!parseSkeletonColor(hex, slot.color)) throw ParseError{"slot \"" + slot.name + "\" has a bad colour"};
            slots.push_back(std::move(slot));
        }

        // Skins: an object of skin name -> slots (older exports) or a list of
        // {name, attachments} (newer ones).
        auto readSkin = [&](const std::string& name, const Json& slotMap) {
            if (!slotMap.is_object()) throw ParseError{"skin \"" + name + "\" is not an object"};
            Skin skin;
            skin.name = name;
            for (auto it = slotMap.begin(); it != slotMap.end(); ++it) {
                int slot = findSlot(it.key());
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
            skins.push_back(std::move(skin));
        };
        auto skinsIt = root.find("skins");
        if (skinsIt != root.end() && skinsIt->is_object()) {
            for (auto it = skinsIt->begin(); it != skinsIt->end(); ++it) readSkin(it.key(), *it);
        } else if (skinsIt != root.end() && skinsIt->is_array()) {
            for (const auto& s : *skinsIt) {
                if (!s.is_object()) throw ParseError{"a skin is not an object"};
                auto attachments = s.find("attachments");
                readSkin(text(s, "name", "default"), attachments == s.end() ? Json::object() : *attachments);
            }
        } else if (skinsIt != root.end() && !skinsIt->is_null()) {
            throw ParseError{"\"skins\" has the wrong type"};
        }

        const Json& clips = member(root, "animations", Json::value_t::object);
        if (clips.is_object()) {
            for (auto it = clips.begin(); it != clips.end(); ++it) {
                const std::string& name = it.key();
                if (!it->is_object()) throw ParseError{"clip \"" + name + "\" is not an object"};
                AnimationClip clip;
                clip.name = name;
                clip.duration = lastKeyTime(*it);
                const Json& boneTimelines = member(*it, "bones", Json::value_t::object);
                for (auto b = boneTimelines.begin(); boneTimelines.is_object() && b != boneTimelines.end(); ++b) {
                    int bone = findBone(b.key());
                    if (bone < 0) throw ParseError{"clip \"" + name + "\" names an unknown bone \"" + b.key() + "\""};
                    if (!b->is_object()) throw ParseError{"clip \"" + name + "\" bone \"" + b.key() + "\" is not an object"};
                    for (auto t = b->begin(); t != b->end(); ++t) {
                        std::string where = "clip \"" + name + "\" bone \"" + b.key() + "\" " + t.key();
                        if (t.key() == "rotate") clip.timelines.push_back(readKeys(*t, TimelineKind::Rotate, bone, scale, where));
                        else if (t.key() == "translate") clip.timelines.push_back(readKeys(*t, TimelineKind::Translate, bone, scale, where));
                        else if (t.key() == "scale") clip.timelines.push_back(readKeys(*t, TimelineKind::Scale, bone, scale, where));
                    }
                }
                const Json& slotTimelines = member(*it, "slots", Json::value_t::object);
                for (auto s = slotTimelines.begin(); slotTimelines.is_object() && s != slotTimelines.end(); ++s) {
                    int slot = findSlot(s.key());
                    if (slot < 0) throw ParseError{"clip \"" + name + "\" names an unknown slot \"" + s.key() + "\""};
                    if (!s->is_object()) throw ParseError{"clip \"" + name + "\" slot \"" + s.key() + "\" is not an object"};
                    for (auto t = s->begin(); t != s->end(); ++t) {
                        std::string where = "clip \"" + name + "\" slot \"" + s.key() + "\" " + t.key();
                        if (t.key() == "color" || t.key() == "rgba")
                            clip.timelines.push_back(readKeys(*t, TimelineKind::Color, slot, scale, where));
                        else if (t.key() == "attachment")
                            clip.timelines.push_back(readKeys(*t, TimelineKind::Attachment, slot, scale, where));
                    }
                }
                animations.push_back(std::move(clip));
            }
        }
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
