/*
 * Keeps a chain of clip entries for each track and moves time along it. Queuing fixes an entry's
 * startAt on the clock of the entry before it; update advances the head's clock and, once that
 * mark is reached, hands the surplus to the next entry and recycles the old one. apply then poses
 * the skeleton from the heads. Memory belongs to entries_, while tracks_ and free_ just point into
 * it, so a pointer handed out stays readable but may come to describe another clip after
 * recycling.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace engine {

float TrackEntry::clipTime() const {
    double d = animation->duration;
    if (d <= 0) return 0;
    if (!loop) return static_cast<float>(std::min(trackTime, d));
    double t = std::fmod(trackTime, d);
    // A loop that has just come round shows its first pose, not its last.
    if (d - t < AnimationState::kTimeTolerance) t = 0;
    return static_cast<float>(t);
}

TrackEntry* AnimationState::newEntry(int track, const AnimationClip* clip, bool loop) {
    TrackEntry* e;
    if (!free_.empty()) {
        e = free_.back();
        free_.pop_back();
    } else {
        entries_.push_back(std::make_unique<TrackEntry>());
        e = entries_.back().get();
    }
    *e = TrackEntry();
    e->animation = clip;
    e->trackIndex = track;
    e->loop = loop;
    return e;
}

void AnimationState::freeChain(TrackEntry* first) {
    while (first) {
        // Read before the reset below, which wipes the link.
        TrackEntry* next = first->next;
        *first = TrackEntry();
        free_.push_back(first);
        first = next;
    }
}

// The reference ends with the next call that grows tracks_, as resize may move the array.
TrackEntry*& AnimationState::slotFor(int track) {
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(track + 1, nullptr);
    return tracks_[track];
}

TrackEntry* AnimationState::setAnimation(int track, const AnimationClip* clip, bool loop) {
    if (!clip || track < 0) return nullptr;
    TrackEntry*& current = slotFor(track);
    freeChain(current);
    current = newEntry(track, clip, loop);
    return current;
}

TrackEntry* AnimationState::addAnimation(int track, const AnimationClip* clip, bool loop, float delay) {
    if (!clip || track < 0) return nullptr;
    TrackEntry*& current = slotFor(track);
    TrackEntry* entry = newEntry(track, clip, loop);
    if (!current) {
        entry->delay = std::max(0.0f, delay);
        current = entry;
        return entry;
    }
    TrackEntry* last = current;
    while (last->next) last = last->next;
    if (delay > 0) {
        entry->startAt = delay;
    } else {
        // For a loop with d = 2 and trackTime 5 the start is 2 * (1 + floor(2.5)) = 6. A last
        // entry that is itself still waiting has trackTime 0, which gives one full length.
        double d = last->animation->duration;
        if (d <= 0)
            entry->startAt = last->trackTime;
        else if (last->loop)
            entry->startAt = d * (1 + std::floor(last->trackTime / d + kTimeTolerance));
        else
            entry->startAt = std::max(d, last->trackTime);
    }
    last->next = entry;
    return entry;
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    freeChain(tracks_[track]);
    tracks_[track] = nullptr;
}

void AnimationState::clearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) clearTrack(static_cast<int>(i));
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[track];
}

bool AnimationState::empty() const {
    for (TrackEntry* e : tracks_)
        if (e) return false;
    return true;
}

void AnimationState::update(double dt) {
    for (TrackEntry*& current : tracks_) {
        if (!current) continue;
        double step = dt;
        if (current->delay > 0) {
            current->delay -= step;
            if (current->delay > kTimeTolerance) continue;
            // The delay has run below zero by the time left over: 0.1 less a step of 0.25 leaves
            // 0.15 for the clip.
            step = -current->delay;
            current->delay = 0;
        }
        current->trackTime += step;
        // Loops because one long step can pass several short clips, each handing its surplus on.
        while (current->next && current->trackTime + kTimeTolerance >= current->next->startAt) {
            TrackEntry* next = current->next;
            next->trackTime = std::max(0.0, current->trackTime - next->startAt);
            // Cut the link first, or freeChain would also recycle the entry about to become
            // current.
            current->next = nullptr;
            freeChain(current);
            current = next;
        }
    }
}

void AnimationState::apply(SkeletonPose& pose) const {
    if (empty()) return;
    pose.setBonesToSetupPose();
    for (TrackEntry* e : tracks_)
        if (e) pose.applyClip(*e->animation, e->clipTime());
    pose.updateWorldTransforms();
}

}  // namespace engine
