#pragma once
// One finger on the screen. Locations are in design coordinates (y up).

#include "engine/base/Types.h"

namespace engine {

class Touch {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    Vec2 getLocationInView() const { return viewLocation_; }  // pixels, y down

    // Set by the dispatcher.
    void begin(int id, const Vec2& design, const Vec2& view) {
        id_ = id;
        location_ = previous_ = start_ = design;
        viewLocation_ = view;
    }
    void moveTo(const Vec2& design, const Vec2& view) {
        previous_ = location_;
        location_ = design;
        viewLocation_ = view;
    }

private:
    int id_ = 0;
    Vec2 location_, previous_, start_, viewLocation_;
};

}  // namespace engine
