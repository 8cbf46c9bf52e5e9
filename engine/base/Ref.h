#pragma once
// Intrusive reference counting with a per-frame release pool.
//
// A factory returns an object owned by the release pool; whoever keeps it
// (a parent node, a running action, the scene manager) retains it. The pool
// is drained at the end of every frame, so an object nobody kept is freed then.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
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
    template <class U>
    friend class RefPtrView;
    T* p_ = nullptr;
};

// A read-only view of a list of RefPtr<T> that hands out plain T* (the list
// keeps the references). Its iterators point into the list itself, so they
// stay valid as long as the list does not change, whatever became of the view.
template <class T>
class RefPtrView {
public:
    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T* const&;

        Iterator() = default;
        reference operator*() const { return at_->p_; }
        reference operator[](difference_type n) const { return at_[n].p_; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) { return Iterator(at_++); }
        Iterator& operator--() {
            --at_;
            return *this;
        }
        Iterator operator--(int) { return Iterator(at_--); }
        Iterator& operator+=(difference_type n) {
            at_ += n;
            return *this;
        }
        Iterator& operator-=(difference_type n) {
            at_ -= n;
            return *this;
        }
        friend Iterator operator+(Iterator i, difference_type n) { return i += n; }
        friend Iterator operator+(difference_type n, Iterator i) { return i += n; }
        friend Iterator operator-(Iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(Iterator a, Iterator b) { return a.at_ - b.at_; }
        friend bool operator==(Iterator a, Iterator b) { return a.at_ == b.at_; }
        friend bool operator!=(Iterator a, Iterator b) { return a.at_ != b.at_; }
        friend bool operator<(Iterator a, Iterator b) { return a.at_ < b.at_; }
        friend bool operator>(Iterator a, Iterator b) { return a.at_ > b.at_; }
        friend bool operator<=(Iterator a, Iterator b) { return a.at_ <= b.at_; }
        friend bool operator>=(Iterator a, Iterator b) { return a.at_ >= b.at_; }

    private:
        friend class RefPtrView;
        explicit Iterator(const RefPtr<T>* at) : at_(at) {}
        const RefPtr<T>* at_ = nullptr;
    };

    explicit RefPtrView(const std::vector<RefPtr<T>>& list) : list_(&list) {}
    Iterator begin() const { return Iterator(list_->data()); }
    Iterator end() const { return Iterator(list_->data() + list_->size()); }
    size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }
    T* operator[](size_t i) const { return (*list_)[i].get(); }
    T* front() const { return list_->front().get(); }
    T* back() const { return list_->back().get(); }

private:
    const std::vector<RefPtr<T>>* list_;
};

}  // namespace engine
