#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {

// Placement of a GameObject and its place in the tree. Children are owned here, in
// order; the scene owns the roots.
class Transform final : public Component {
  public:
    const char* TypeName() const override { return "Transform"; }

    Vector3 localPosition;
    Vector3 localScale{1, 1, 1};
    Vector3 localEulerAngles;  // degrees

    Transform* parent() const { return parentTransform; }
    int childCount() const { return static_cast<int>(children.size()); }
    // Null when i is out of range.
    Transform* GetChild(int i) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    // Moves this object under newParent (null: a root of the scene). keepWorld keeps the
    // world position, scale and rotation; otherwise the local values stay.
    void SetParent(Transform* newParent, bool keepWorld = true);

    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view name) const;

    Vector3 position() const;  // world
    void SetPosition(const Vector3& world);
    Vector3 lossyScale() const;
    float worldRotationZ() const;
    // World point of a local point, through every parent.
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

    // The world points of the local origin and of the local unit points on x and y, as
    // TransformPoint gives them.
    struct WorldFrame {
        Vector3 origin, unitX, unitY;
    };
    // The frame, worked out again only when this object's local position, scale or
    // rotation or a parent's frame changed since the last call. pass names one walk over
    // the tree in which nothing moves: an object asked once in it is not checked again.
    const WorldFrame& CachedWorldFrame(std::uint64_t pass) const;
    // A fresh number for CachedWorldFrame, one per walk.
    static std::uint64_t NewFramePass();

    // Puts an object that is in no scene under this transform, keeping its local
    // placement; it wakes if this transform is in a scene and active.
    GameObject* AttachChild(std::unique_ptr<GameObject> child);

    // Internal: used by GameObject when it builds and destroys trees.
    std::vector<std::unique_ptr<GameObject>>& ChildrenStore() { return children; }
    // The children in order, for walks over the tree that change nothing.
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }

  private:
    friend class GameObject;
    friend class Scene;
    friend void Destroy(GameObject*);
    friend void DestroyChildren(Transform*);

    // Takes object out of list (children or roots); null when it is not there. The ends
    // are looked at first: lists are mostly cleared from one end.
    static std::unique_ptr<GameObject> TakeFrom(std::vector<std::unique_ptr<GameObject>>& list,
                                                const GameObject* object);

    Transform* parentTransform = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;

    // What the cached frame was worked out from; the public fields are compared with it
    // bit for bit, so whatever writes them is seen.
    struct FrameCache {
        bool valid = false;
        Vector3 position, scale, angles;
        const Transform* parent = nullptr;
        std::uint64_t parentSerial = 0;
        std::uint64_t serial = 0;  // changes whenever the frame is worked out again
        std::uint64_t pass = 0;    // the last walk that checked it
        WorldFrame frame;
    };
    mutable FrameCache frameCache;
};

// child 1 of child 0 of child 4 for "4.0.1"; the root itself for "". Null when any step
// is missing or not a number.
Transform* FindChildByPath(Transform* root, std::string_view path);

}  // namespace platform
