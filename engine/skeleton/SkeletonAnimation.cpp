/*
 * Joins a parsed skeleton, its atlas and its track state in one scene node. update moves the
 * clocks and marks the pose stale; ensurePose works it out when something next reads it, so
 * several readers in a frame share one calculation. draw walks the slots in order, asks lookFor
 * for each region's texture and corner coordinates, and adds a quad per attachment. Looks are made
 * on first use and kept by region path.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
const char* kTag = "skeleton";

// Keeps the slash, so a page's file name can be appended directly: "actors/cat.atlas" gives
// "actors/".
std::string folderOf(const std::string& file) {
    size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? "" : file.substr(0, slash + 1);
}
}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                         float scale) {
    auto* node = new (std::nothrow) SkeletonAnimation();
    if (!node) return nullptr;
    if (!node->initWithJsonFile(jsonFile, atlasFile, scale)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SkeletonAnimation::~SkeletonAnimation() = default;

bool SkeletonAnimation::initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    if (!Node::init()) return false;
    jsonFile_ = jsonFile;
    atlasFile_ = atlasFile;
    // A skeleton that cannot be read still makes a node: the screen goes on
    // without the character rather than stopping.
    bool ok = false;
    std::string json = files().readText(jsonFile, &ok);
    std::string error;
    if (!ok) {
        log(kTag, jsonFile + ": file not found");
    } else if (!data_.parse(json, scale, error)) {
        log(kTag, jsonFile + ": " + error);
    }
    std::string atlasText = files().readText(atlasFile, &ok);
    if (!ok) {
        log(kTag, atlasFile + ": file not found");
    } else if (!atlas_.parse(atlasText, error)) {
        log(kTag, atlasFile + ": " + error);
        // A failed parse leaves the entries before the bad line. Emptied, the atlas has no region
        // to find, and lookFor makes placeholders of the attachments' own size.
        atlas_ = Atlas();
    }
    // Comes after parsing, so that the pose is set up from finished data; a failed parse has left
    // data_ empty.
    pose_.reset(&data_);
    poseDirty_ = false;
    return true;
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    // The track keeps this pointer into data_.animations, so data_ must not be parsed again while
    // a clip is on a track.
    const AnimationClip* clip = data_.findAnimation(name);
    if (!clip) {
        log(kTag, jsonFile_ + ": no clip \"" + name + "\"");
        return nullptr;
    }
    poseDirty_ = true;
    return state_.setAnimation(track, clip, loop);
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const AnimationClip* clip = data_.findAnimation(name);
    if (!clip) {
        log(kTag, jsonFile_ + ": no clip \"" + name + "\"");
        return nullptr;
    }
    poseDirty_ = true;
    return state_.addAnimation(track, clip, loop, delay);
}

// With no clip left, apply changes nothing and the skeleton keeps the last pose worked out.
void SkeletonAnimation::clearTracks() { state_.clearTracks(); }

void SkeletonAnimation::clearTrack(int track) { state_.clearTrack(track); }

Slot* SkeletonAnimation::findSlot(const std::string& name) {
    Slot* slot = pose_.findSlot(name);
    if (!slot) log(kTag, jsonFile_ + ": no slot \"" + name + "\"");
    return slot;
}

std::vector<ClipInfo> SkeletonAnimation::getAnimations() const {
    std::vector<ClipInfo> clips;
    clips.reserve(data_.animations.size());
    for (const auto& a : data_.animations) clips.push_back({a.name, a.duration});
    return clips;
}

const SkeletonPose& SkeletonAnimation::getPose() const {
    ensurePose();
    return pose_;
}

// Const, with pose_ and poseDirty_ mutable, so that const readers such as getBoundingBox get a
// current pose.
void SkeletonAnimation::ensurePose() const {
    if (!poseDirty_) return;
    state_.apply(pose_);
    poseDirty_ = false;
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    state_.update(dt);
    poseDirty_ = true;
}

Rect SkeletonAnimation::getBoundingBox() const {
    ensurePose();
    Rect box;
    // With nothing to measure, the box is an empty one at the node's origin, which the transform
    // then places in the parent.
    if (!pose_.bounds(box)) box = Rect(0, 0, 0, 0);
    return getNodeToParentTransform().applyToRect(box);
}

// The reference lasts until a new path is added, since looks_ may then move its elements. draw is
// done with it before its next call.
const SkeletonAnimation::RegionLook& SkeletonAnimation::lookFor(const RegionAttachment& attachment) {
    for (const auto& entry : looks_)
        if (entry.first == attachment.path) return entry.second;
    RegionLook look;
    const AtlasRegion* region = atlas_.findRegion(attachment.path);
    Texture* page = nullptr;
    if (region && region->page >= 0 && region->page < static_cast<int>(atlas_.pages.size()))
        page = textures().getTexture(folderOf(atlasFile_) + atlas_.pages[region->page].file);
    // The page size is a divisor below, so a page without one gets the placeholder even if its
    // picture loaded.
    if (page && !page->isPlaceholder() && atlas_.pages[region->page].size.width > 0 &&
        atlas_.pages[region->page].size.height > 0) {
        const Size& ps = atlas_.pages[region->page].size;
        // A turned region lies on its side on the page: one of 40 by 100 covers 100 across and 40
        // down.
        float w = region->rotated ? region->height : region->width;
        float h = region->rotated ? region->width : region->height;
        float u0 = region->x / ps.width, v0 = region->y / ps.height;
        float u1 = (region->x + w) / ps.width, v1 = (region->y + h) / ps.height;
        look.texture = page;
        // v grows downwards. The quarter turn clockwise has put the region's bottom left at the
        // stored top left, its bottom right at the stored bottom left, and so on round.
        if (region->rotated) {
            look.uv[0] = {u0, v0};
            look.uv[1] = {u0, v1};
            look.uv[2] = {u1, v1};
            look.uv[3] = {u1, v0};
        } else {
            look.uv[0] = {u0, v1};
            look.uv[1] = {u1, v1};
            look.uv[2] = {u1, v0};
            look.uv[3] = {u0, v0};
        }
    } else {
        // No picture: a placeholder named after the region, the attachment's size.
        Size size = region ? Size(region->width, region->height) : Size(attachment.width, attachment.height);
        look.texture = Texture::createPlaceholder(attachment.path, size);
        look.uv[0] = {0, 1};
        look.uv[1] = {1, 1};
        look.uv[2] = {1, 0};
        look.uv[3] = {0, 0};
    }
    looks_.emplace_back(attachment.path, std::move(look));
    return looks_.back().second;
}

void SkeletonAnimation::draw(DrawList& list, const Affine& world, float alpha) {
    ensurePose();
    Vec2 corners[4];
    for (size_t i = 0; i < pose_.slots().size(); ++i) {
        const RegionAttachment* a = pose_.attachmentCorners(i, corners);
        if (!a) continue;
        const Slot& slot = pose_.slots()[i];
        const RegionLook& look = lookFor(*a);
        Quad q;
        // The quad gets a bare pointer; the reference that keeps the texture alive stays in
        // looks_.
        q.texture = look.texture.get();
        for (int c = 0; c < 4; ++c) {
            q.corners[c] = world.apply(corners[c]);
            q.uv[c] = look.uv[c];
        }
        auto channel = [](uint8_t node, float tint) {
            // Adding 0.5 makes the cast round to nearest: 201 * 0.5 is 100.5 and gives 101. The
            // clamp keeps a tint above 1 within a byte.
            return static_cast<uint8_t>(std::clamp(node * tint + 0.5f, 0.0f, 255.0f));
        };
        q.color = Color4B(channel(color_.r, slot.color.r), channel(color_.g, slot.color.g),
                          channel(color_.b, slot.color.b), channel(255, alpha * slot.color.a));
        list.add(q);
    }
}

}  // namespace engine
