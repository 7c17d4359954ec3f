#pragma once

#include "platform/scene/Math.h"
#include "platform/scene/Transform.h"

namespace platform::render {

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // Local points of the object to world points (the z of every step is dropped).
    static Affine LocalToWorld(const Transform& t) {
        return FromFrame({t.TransformPoint({0, 0, 0}), t.TransformPoint({1, 0, 0}),
                          t.TransformPoint({0, 1, 0})});
    }
    static Affine FromFrame(const Transform::WorldFrame& f) {
        const Vector3 &o = f.origin, &x = f.unitX, &y = f.unitY;
        return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
    }
    // this after first.
    Affine After(const Affine& first) const {
        return {a * first.a + c * first.b,        b * first.a + d * first.b,
                a * first.c + c * first.d,        b * first.c + d * first.d,
                a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }
};

}  // namespace platform::render
