#pragma once
#include <cmath>
#include <limits>

#include "engine/core/Math.h"

namespace eng {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. Rotation is Euler degrees:
// z is the 2D rotation; y is used by card flips and projects as a narrowing of x.
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}
    // A transform belongs to its object; copying one would carry over another object's owner and caches.
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetObject() const { return *_owner; }
    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const;
    Transform& GetChild(size_t index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) {
        _localPosition = p;
        Invalidate();
    }
    Vec3 LocalEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vec3 e) {
        _localEuler = e;
        Invalidate();
    }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) {
        _localScale = s;
        Invalidate();
    }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec3 EulerAngles() const;  // sum of the chain's angles: exact for the 2D rotations the game uses
    void SetEulerAngles(Vec3 world);
    Vec3 LossyScale() const;

    Mat4 LocalMatrix() const { return Mat4::TRS(_localPosition, _localEuler, _localScale); }
    const Mat4& LocalToWorldMatrix() const;
    const Mat4& WorldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }
    Vec3 TransformVector(Vec3 local) const { return LocalToWorldMatrix().MultiplyVector(local); }

    // The cached world matrices are stale: this transform or one above it changed. Called by every setter
    // and by re-parenting; a stale transform's children are stale too, so the walk stops at one.
    void Invalidate();

private:
    SceneObject* _owner;
    Vec3 _localPosition{};
    Vec3 _localEuler{};
    Vec3 _localScale{1, 1, 1};
    // World matrices are read far more often than transforms change (every body and sprite, every frame).
    mutable Mat4 _world;
    mutable Mat4 _worldInverse;
    mutable bool _worldDirty = true;
    mutable bool _inverseDirty = true;
};

}  // namespace eng
