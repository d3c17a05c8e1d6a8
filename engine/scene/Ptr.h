#pragma once
#include <cstddef>
#include <utility>

namespace vorlan {

// Shares ownership of a node (or any type with retainShared/releaseShared). A node lives while a Ptr,
// its parent or a running dispatch holds it; once the last one lets go it is destroyed at the end of
// the current dispatch, never in the middle of a callback. Plain pointers only look.
template <class T>
class Ptr {
  public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* p) : p_(p) { retain(); }
    Ptr(const Ptr& o) : p_(o.p_) { retain(); }
    Ptr(Ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ptr(const Ptr<U>& o) : p_(o.get()) {
        retain();
    }
    template <class U>
    Ptr(Ptr<U>&& o) noexcept : p_(o.release()) {}
    ~Ptr() { drop(); }
    Ptr& operator=(Ptr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    operator T*() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { Ptr().swap(*this); }
    void swap(Ptr& o) noexcept { std::swap(p_, o.p_); }
    // Gives up the handle without letting go of the count (for moves between handle types).
    T* release() { return std::exchange(p_, nullptr); }

  private:
    void retain() {
        if (p_) p_->retainShared();
    }
    void drop() {
        if (p_) std::exchange(p_, nullptr)->releaseShared();
    }
    T* p_ = nullptr;
};

}  // namespace vorlan
