#include "platform/scene/Transform.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Rotation of a point by Euler angles in degrees, applied z, then x, then y.
Vector3 Rotate(const Vector3& e, Vector3 p) {
    auto rot = [](float& a, float& b, float degrees) {
        // A zero angle leaves both coordinates exactly as they were, without rounding.
        if (degrees == 0) return;
        const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
        // Both results are computed before either is stored, since each needs the old a and b.
        // With z = 90, (1, 0) becomes about (0, 1).
        const float na = a * c - b * s, nb = a * s + b * c;
        a = na;
        b = nb;
    };
    rot(p.x, p.y, e.z);
    rot(p.y, p.z, e.x);
    rot(p.z, p.x, e.y);
    return p;
}

// Inverse of Rotate: y, then x, then z, each by the opposite angle.
Vector3 Unrotate(const Vector3& e, Vector3 p) {
    // Three calls are needed because Rotate has a fixed z, x, y order; one call with all angles
    // negated would undo them in the wrong order.
    p = Rotate({0, -e.y, 0}, p);
    p = Rotate({-e.x, 0, 0}, p);
    return Rotate({0, 0, -e.z}, p);
}

}  // namespace

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children[static_cast<size_t>(i)]->transform();
}

int Transform::GetSiblingIndex() const {
    const auto& list = parentTransform         ? parentTransform->children
                       : gameObject()->scene() ? gameObject()->scene()->RootStore()
                                               : children;  // detached root: 0
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == gameObject()) return static_cast<int>(i);
    // A detached root searches its own children, never finds itself there and ends here.
    return 0;
}

std::unique_ptr<GameObject> Transform::TakeFrom(std::vector<std::unique_ptr<GameObject>>& list,
                                                const GameObject* object) {
    if (list.empty()) return nullptr;
    auto it = list.end() - 1;
    // When the last element is not the object, the search runs from the front and stops at that
    // last element, so a miss leaves it there and the next check returns null.
    if (it->get() != object)
        it = std::find_if(list.begin(), it, [&](const auto& o) { return o.get() == object; });
    if (it == list.end() || it->get() != object) return nullptr;
    auto owned = std::move(*it);
    list.erase(it);
    return owned;
}

void Transform::SetSiblingIndex(int index) {
    if (!parentTransform) return;
    auto& list = parentTransform->children;
    auto self = TakeFrom(list, gameObject());
    if (!self) return;
    // Clamped after the removal, so the size no longer counts this object: among four siblings the
    // highest index is 3, which inserts at the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    GameObject* self = gameObject();
    if (self == nullptr || self->IsDestroyed() || newParent == parentTransform) return;
    // Refuse cycles: a parent inside our own subtree.
    for (Transform* t = newParent; t != nullptr; t = t->parentTransform)
        if (t == this) return;

    // World values must be read while the old parent is still linked; after the move they would be
    // computed through the new one.
    const Vector3 worldPos = position();
    const Vector3 worldScale = lossyScale();
    const float worldRotZ = worldRotationZ();

    Scene* scene = self->scene();
    std::unique_ptr<GameObject> owned;
    if (parentTransform)
        owned = TakeFrom(parentTransform->children, self);
    else if (scene)
        owned = TakeFrom(scene->RootStore(), self);
    // Nothing has been changed yet at this point, so the object keeps its old state.
    if (!owned) return;  // a detached root is owned by its creator

    Scene* targetScene = newParent ? newParent->gameObject()->scene() : scene;
    parentTransform = newParent;
    if (newParent)
        newParent->children.push_back(std::move(owned));
    else if (targetScene)
        targetScene->RootStore().push_back(std::move(owned));

    if (keepWorld) {
        // SetPosition converts through parentTransform, so it needs the new link. Scale is divided
        // per axis: world 6 under a parent of 2 gives local 3, and a parent scale of 0 leaves the
        // world value undivided. World angle 90 under a parent at 30 gives local 60.
        SetPosition(worldPos);
        const Vector3 ps = newParent ? newParent->lossyScale() : Vector3{1, 1, 1};
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        localEulerAngles.z = worldRotZ - (newParent ? newParent->worldRotationZ() : 0);
    }
    const bool parentActive =
        newParent ? newParent->gameObject()->activeInHierarchy() : targetScene != nullptr;
    // Comes last, so the object is already linked and placed when it receives its new scene and
    // active state.
    self->Refresh(parentActive, targetScene);
}

GameObject* Transform::AttachChild(std::unique_ptr<GameObject> child) {
    // The child is held by value, so a refused one is destroyed on return unless the pointer is
    // null.
    if (!child || IsDestroyed() || child->scene() != nullptr) return nullptr;
    GameObject* raw = child.get();
    raw->transform()->parentTransform = this;
    children.push_back(std::move(child));
    if (Scene* scene = gameObject()->scene())
        raw->Refresh(gameObject()->activeInHierarchy(), scene);
    // The object may be destroyed during Refresh, so the flag is checked again before the pointer
    // is handed out.
    return raw->IsDestroyed() ? nullptr : raw;
}

Transform* Transform::Find(std::string_view name) const {
    const auto slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    for (const auto& child : children) {
        if (child->name() != head) continue;
        if (slash == std::string_view::npos) return child->transform();
        // Siblings may share a name: if the first "a" has no "b", the search for "a/b" goes on to
        // the next "a".
        if (auto* t = child->transform()->Find(name.substr(slash + 1))) return t;
    }
    return nullptr;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Scale, then rotation, then translation. With scale 2, z = 90 and position (5, 0, 0), the
    // point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0) and finally (5, 2, 0).
    Vector3 p = Rotate(localEulerAngles, local.Scaled(localScale)) + localPosition;
    return parentTransform ? parentTransform->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undoes the outermost parent first, then this transform's steps in reverse. An axis scaled by
    // 0 has no inverse and yields 0.
    Vector3 p = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
    p = Unrotate(localEulerAngles, p - localPosition);
    auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
    return {div(p.x, localScale.x), div(p.y, localScale.y), div(p.z, localScale.z)};
}

Vector3 Transform::position() const {
    // localPosition is in the parent's space, so this object's own scale and rotation play no
    // part.
    return parentTransform ? parentTransform->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    localPosition = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
}

Vector3 Transform::lossyScale() const {
    const Vector3 p = parentTransform ? parentTransform->lossyScale() : Vector3{1, 1, 1};
    return localScale.Scaled(p);
}

float Transform::worldRotationZ() const {
    // A plain sum, not wrapped: 350 under 20 gives 370.
    return localEulerAngles.z + (parentTransform ? parentTransform->worldRotationZ() : 0);
}

const Transform::WorldFrame& Transform::CachedWorldFrame(std::uint64_t pass) const {
    FrameCache& c = frameCache;
    if (c.valid && c.pass == pass && pass != 0) return c.frame;
    const Transform* p = parentTransform;
    std::uint64_t parentSerial = 0;
    if (p != nullptr) {
        p->CachedWorldFrame(pass);  // brings the parent's serial up to date
        parentSerial = p->frameCache.serial;
    }
    const auto same = [](const Vector3& a, const Vector3& b) {
        return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
    };
    if (!c.valid || c.parent != p || c.parentSerial != parentSerial ||
        !same(c.position, localPosition) || !same(c.scale, localScale) ||
        !same(c.angles, localEulerAngles)) {
        c.frame = {TransformPoint({0, 0, 0}), TransformPoint({1, 0, 0}), TransformPoint({0, 1, 0})};
        c.position = localPosition;
        c.scale = localScale;
        c.angles = localEulerAngles;
        c.parent = p;
        c.parentSerial = parentSerial;
        c.valid = true;
        static std::uint64_t serials = 0;
        c.serial = ++serials;
    }
    c.pass = pass;
    return c.frame;
}

std::uint64_t Transform::NewFramePass() {
    static std::uint64_t passes = 0;
    return ++passes;
}

Transform* FindChildByPath(Transform* root, std::string_view path) {
    Transform* t = root;
    while (t != nullptr && !path.empty()) {
        const auto dot = path.find('.');
        const std::string_view part = path.substr(0, dot);
        int index = -1;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
        // The whole part must be a number, so "4x" and an empty part fail. "-1" parses, but
        // GetChild then returns null.
        if (ec != std::errc() || end != part.data() + part.size()) return nullptr;
        t = t->GetChild(index);
        if (dot == std::string_view::npos) break;
        path = path.substr(dot + 1);
        if (path.empty()) return nullptr;  // "2." names nothing
    }
    return t;
}

}  // namespace platform
