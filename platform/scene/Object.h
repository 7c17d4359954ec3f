#pragma once

#include <memory>

namespace platform {

class Object;

namespace detail {
// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct Anchor {
    Object* object = nullptr;
};
}  // namespace detail

// Base of scene objects and components: gives them the anchor that Ref<T> watches. The
// anchor is made by the first Ref, so objects nobody refers to cost no allocation for it.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        if (anchor) anchor->object = nullptr;
    }

    bool IsDestroyed() const { return destroyed; }

  protected:
    // Called by Destroy: every Ref reads as missing from here on, though the memory
    // stays until the end of the frame.
    void MarkDestroyed() {
        destroyed = true;
        if (anchor) anchor->object = nullptr;
    }

  private:
    template <class T>
    friend class Ref;
    friend class GameObject;
    friend void Destroy(class Component*);

    // Only for an object not destroyed.
    const std::shared_ptr<detail::Anchor>& SharedAnchor() const {
        if (!anchor)
            anchor = std::make_shared<detail::Anchor>(detail::Anchor{const_cast<Object*>(this)});
        return anchor;
    }

    mutable std::shared_ptr<detail::Anchor> anchor;
    bool destroyed = false;
};

// A weak handle to a scene object or component. Reads as missing once the target is
// destroyed; safe to copy, test and ignore after that.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target != nullptr && !target->IsDestroyed()) {
            anchor = static_cast<const Object*>(target)->SharedAnchor();
            ptr = target;
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return anchor && anchor->object != nullptr ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        anchor.reset();
        ptr = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

  private:
    std::shared_ptr<detail::Anchor> anchor;
    T* ptr = nullptr;
};

}  // namespace platform
