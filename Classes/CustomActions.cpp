/*
 * Each action does its work in onStart, when the sequence holding it reaches the step. The
 * arguments given to create are kept as plain fields by init, which sets the duration first and
 * gives up if that fails. Where there is a clone, it calls create again with those fields, so a
 * copy starts with fresh run state.
 */
#include "Classes/CustomActions.h"

#include <new>

#include "engine/actions/Actions.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

// --- SoundAction ---

SoundAction* SoundAction::create(const std::string& file, float seconds, int loop) {
    return engine::createWithInit<SoundAction>(file, seconds, loop);
}

bool SoundAction::init(const std::string& file, float seconds, int loop) {
    if (!initWithDuration(seconds)) return false;
    file_ = file;
    loop_ = loop;
    id_ = 0;
    return true;
}

// id_ is not carried over: the copy holds 0 until its own onStart, so it cannot stop the sound of
// this one.
SoundAction* SoundAction::clone() const { return create(file_, static_cast<float>(getDuration()), loop_); }

SoundAction* SoundAction::reverse() const { return clone(); }

void SoundAction::onStart() {
    engine::ActionInterval::onStart();
    // Any non-zero loop_ loops the clip. The id is kept because onStop needs it to end this very
    // sound.
    id_ = engine::audio().playEffect(file_, loop_ != 0, 1.0f, 0.0f, 1.0f);
}

void SoundAction::onStop() {
    // The step is over (or was cut short): so is its sound.
    engine::audio().stopEffect(id_);
    engine::ActionInterval::onStop();
}

// --- ImageChange ---

ImageChange* ImageChange::create(const std::string& file, float seconds) {
    return engine::createZeroFilled<ImageChange>(file, seconds);
}

bool ImageChange::init(const std::string& file, float seconds) {
    if (!initWithDuration(seconds)) return false;
    file_ = file;
    return true;
}

ImageChange* ImageChange::clone() const { return create(file_, static_cast<float>(getDuration())); }

void ImageChange::onStart() {
    engine::ActionInterval::onStart();
    engine::Node* target = getTarget();
    if (!target) return;
    engine::textures().getTexture(file_);
    // The switch runs on its own, so stopping the sequence that holds this
    // step leaves it in place; it is handed our elapsed time so both end together.
    engine::Animation* picture = engine::Animation::create({file_}, 0.1f, 1);
    // With a duration of 2, the wait fills the 2 seconds of this step and the 0.1 s frame follows
    // it.
    target->runActionWithElapsed(
        engine::Sequence::create(engine::DelayTime::create(getDuration()), engine::Animate::create(picture)),
        startElapsed_);
}

// --- ZorderLocal ---

ZorderLocal* ZorderLocal::create(const unsigned& order) { return engine::createZeroFilled<ZorderLocal>(order); }

bool ZorderLocal::init(const unsigned& order) {
    if (!initWithDuration(0)) return false;
    order_ = order;
    return true;
}

void ZorderLocal::onStart() {
    engine::ActionInterval::onStart();
    // A negative order survives the trip through unsigned: -1 is stored as 4294967295 and cast
    // back to -1.
    if (engine::Node* target = getTarget()) target->setLocalZOrder(static_cast<int>(order_));
}
