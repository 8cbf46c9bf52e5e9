#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

namespace {
long gLiveRefs = 0;
}

long liveRefCount() { return gLiveRefs; }

Ref::Ref() { ++gLiveRefs; }

Ref::~Ref() { --gLiveRefs; }

void Ref::release() {
    if (refCount_ == 0) return;  // already going away; a second release must not free twice
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::instance().add(this);
    return this;
}

ReleasePool& ReleasePool::instance() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::add(Ref* object) {
    if (object) objects_.push_back(object);
}

void ReleasePool::drain() {
    // Destructors may hand new objects to the pool; keep going until it stays empty.
    while (!objects_.empty()) {
        draining_.swap(objects_);
        for (Ref* object : draining_) object->release();
        draining_.clear();
    }
}

}  // namespace engine
