#pragma once
// Intrusive reference counting with a per-frame release pool.
//
// A factory returns an object owned by the release pool; whoever keeps it
// (a parent node, a running action, the scene manager) retains it. The pool
// is drained at the end of every frame, so an object nobody kept is freed then.

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refCount_; }
    void release();      // frees the object when the count reaches 0
    Ref* autorelease();  // hands one reference to the release pool
    unsigned getReferenceCount() const { return refCount_; }

protected:
    Ref();

private:
    unsigned refCount_ = 1;
};

// The pool drained at the end of every frame (and by tests at will).
class ReleasePool {
public:
    static ReleasePool& instance();
    void add(Ref* object);
    void drain();  // releases every object added since the last drain
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

// Counts live Ref objects, so tests can prove a scene change frees everything.
long liveRefCount();

// Creates a screen-like object the way every screen class does: allocate
// without throwing, zero-fill, construct, initialise; on success the object
// goes to the release pool, on failure it is destroyed and null returned.
template <class T, class... Args>
T* createZeroFilled(Args&&... args) {
    void* memory = ::operator new(sizeof(T), std::nothrow);
    if (!memory) return nullptr;
    std::memset(memory, 0, sizeof(T));
    T* object = new (memory) T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Same pattern without the zero-fill.
template <class T, class... Args>
T* createWithInit(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (!object) return nullptr;
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// A retaining smart pointer for engine-side bookkeeping (screens use plain pointers).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : p_(o.p_) {
        if (p_) p_->retain();
    }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() {
        if (p_) {
            p_->release();
            p_ = nullptr;
        }
    }

private:
    T* p_ = nullptr;
};

}  // namespace engine
