#pragma once
#include <cmath>
#include <cstdint>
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

    Vec3 LocalPosition() const {
        WriteOwedPlaces();
        return _localPosition;
    }
    void SetLocalPosition(Vec3 p) {
        WriteOwedPlaces();
        _localPosition = p;
        Invalidate();
    }
    Vec3 LocalEulerAngles() const {
        WriteOwedPlaces();
        return _localEuler;
    }
    void SetLocalEulerAngles(Vec3 e) {
        WriteOwedPlaces();
        _localEuler = e;
        Invalidate();
    }
    Vec3 LocalScale() const {
        WriteOwedPlaces();
        return _localScale;
    }
    void SetLocalScale(Vec3 s) {
        WriteOwedPlaces();
        _localScale = s;
        Invalidate();
    }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec3 EulerAngles() const;  // sum of the chain's angles: exact for the 2D rotations the game uses
    void SetEulerAngles(Vec3 world);
    Vec3 LossyScale() const;

    Mat4 LocalMatrix() const {
        WriteOwedPlaces();
        return Mat4::TRS(_localPosition, _localEuler, _localScale);
    }
    const Mat4& LocalToWorldMatrix() const;
    const Mat4& WorldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }
    Vec3 TransformVector(Vec3 local) const { return LocalToWorldMatrix().MultiplyVector(local); }

    // The cached world values are stale: this transform or one above it changed. Called by every setter
    // and by re-parenting; a transform with nothing cached has children with nothing cached (a child's
    // values are made from its parent's), so the walk stops at one.
    void Invalidate();

    // Goes up by one at every change of any transform. Code that keeps something derived from world
    // placements (the physics bodies) skips its refresh while this stays where it was.
    static uint64_t ChangeStamp() { return _changeStamp; }

    // Places owed to transforms: physics bodies write where a step left them only when some transform
    // is next read or changed, so a shot stepped a hundred times writes each place once. Every read and
    // change of any transform first calls `writer` once, if places are owed.
    static void OwePlaces(void (*writer)()) {
        _placesWriter = writer;
        _placesOwed = true;
    }
    static void WriteOwedPlaces() {
        if (_placesOwed) [[unlikely]]
            WriteOwedPlacesNow();
    }

private:
    enum Cache : uint8_t { WorldMatrix = 1, InverseMatrix = 2, WorldPosition = 4, WorldEuler = 8 };
    bool Cached(Cache cache) const { return (_cached & cache) != 0; }

    static void WriteOwedPlacesNow();

    // Only the main thread moves scene objects.
    static inline uint64_t _changeStamp = 0;
    static inline bool _placesOwed = false;
    static inline void (*_placesWriter)() = nullptr;

    SceneObject* _owner;
    Vec3 _localPosition{};
    Vec3 _localEuler{};
    Vec3 _localScale{1, 1, 1};
    // World values are read far more often than transforms change (every body and sprite, every frame,
    // every piece of the opponent's search).
    mutable Mat4 _world;
    mutable Mat4 _worldInverse;
    mutable Vec3 _worldPosition;
    mutable Vec3 _worldEuler;
    mutable uint8_t _cached = 0;
};

}  // namespace eng
