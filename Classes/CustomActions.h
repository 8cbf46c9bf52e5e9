#pragma once
// Three small actions the screens put into sequences next to the engine's own:
// a sound that lasts exactly its step, a picture switch after a delay, and a
// restack at a point of a sequence.

#include <string>

#include "engine/actions/Action.h"

// Plays its sound when it starts and stops it when its step ends (or when it
// is stopped), so a duration shorter than the clip cuts the clip.
class SoundAction : public engine::ActionInterval {
public:
    static SoundAction* create(const std::string& file, float seconds, int loop);
    bool init(const std::string& file, float seconds, int loop);
    const std::string& getFileName() const { return file_; }
    unsigned getID() const { return id_; }
    int getIDD() const { return loop_; }
    SoundAction* clone() const;
    SoundAction* reverse() const;

protected:
    void onStart() override;
    void onStop() override;

private:
    std::string file_;
    unsigned id_ = 0;
    int loop_ = 0;
};

// When it starts, runs on its sprite, as a separate action, a wait of its
// seconds and then a one-frame animation of its picture (0.1 s per frame).
// Stopping only the sequence that held it does not cancel the switch.
class ImageChange : public engine::ActionInterval {
public:
    static ImageChange* create(const std::string& file, float seconds);
    bool init(const std::string& file, float seconds);
    bool init(const std::string& file) { return init(file, 0); }
    const std::string& getFileName() const { return file_; }
    ImageChange* clone() const;

protected:
    void onStart() override;

private:
    std::string file_;
};

// Sets its target's stacking order when a sequence reaches it (duration 0).
class ZorderLocal : public engine::ActionInterval {
public:
    static ZorderLocal* create(const unsigned& order);
    bool init(const unsigned& order);
    const char* getFileName() const { return ""; }

protected:
    void onStart() override;

private:
    unsigned order_ = 0;
};
