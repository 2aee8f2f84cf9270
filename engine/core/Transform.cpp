/*
 * Computes world placement from local values on demand and keeps the results until something above
 * or at the transform changes. Hierarchy calls are forwarded to the owning scene object, so parent
 * and child links are held there and not here. World getters climb the parent chain and set a
 * cache bit for each value they fill; setters convert to local space, then call Invalidate to
 * clear those bits down the tree. Places owed by the registered writer are written before local or
 * cached values are used.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace eng {

Transform* Transform::Parent() const {
    SceneObject* p = _owner->Parent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    _owner->SetParent(parent ? &parent->GetObject() : nullptr, worldPositionStays);
}

size_t Transform::ChildCount() const {
    return _owner->ChildCount();
}
Transform& Transform::GetChild(size_t index) const {
    return _owner->GetChild(index).GetTransform();
}
int Transform::GetSiblingIndex() const {
    return _owner->SiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    _owner->SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    _owner->SetSiblingIndex(INT32_MAX);
}

void Transform::WriteOwedPlacesNow() {
    // Cleared first: the writer itself moves transforms.
    _placesOwed = false;
    if (_placesWriter) _placesWriter();
}

// The stamp rises even when nothing is cached, because code watching it must still notice the
// change. The early return then spares the subtree.
void Transform::Invalidate() {
    WriteOwedPlaces();
    ++_changeStamp;
    if (_cached == 0) return;
    _cached = 0;
    for (auto& child : _owner->Children()) child->GetTransform().Invalidate();
}

const Mat4& Transform::LocalToWorldMatrix() const {
    WriteOwedPlaces();
    if (!Cached(WorldMatrix)) {
        Transform* parent = Parent();
        // Asking the parent for its matrix also marks the parent as cached. Invalidate relies on
        // this: a transform with a cached value has a parent with one too.
        _world = parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
        _cached |= WorldMatrix;
    }
    return _world;
}

const Mat4& Transform::WorldToLocalMatrix() const {
    WriteOwedPlaces();
    if (!Cached(InverseMatrix)) {
        _worldInverse = LocalToWorldMatrix().Inverse();
        _cached |= InverseMatrix;
    }
    return _worldInverse;
}

Vec3 Transform::Position() const {
    WriteOwedPlaces();
    if (!Cached(WorldPosition)) {
        Transform* parent = Parent();
        // The transform's own rotation and scale do not move its origin, so the parent's matrix
        // and the local position are enough.
        _worldPosition = parent ? parent->LocalToWorldMatrix().MultiplyPoint(_localPosition) : _localPosition;
        _cached |= WorldPosition;
    }
    return _worldPosition;
}

void Transform::SetPosition(Vec3 world) {
    // Owed places go in first; written later, they could replace the new position or move the
    // parent used to convert it.
    WriteOwedPlaces();
    if (Transform* parent = Parent())
        _localPosition = parent->WorldToLocalMatrix().MultiplyPoint(world);
    else
        _localPosition = world;
    Invalidate();
}

Vec3 Transform::EulerAngles() const {
    WriteOwedPlaces();
    if (!Cached(WorldEuler)) {
        Transform* parent = Parent();
        _worldEuler = parent ? parent->EulerAngles() + _localEuler : _localEuler;
        _cached |= WorldEuler;
    }
    return _worldEuler;
}

// Inverts the sum in EulerAngles: under a parent at 30 degrees, a world angle of 90 is stored as
// 60.
void Transform::SetEulerAngles(Vec3 world) {
    WriteOwedPlaces();
    if (Transform* parent = Parent())
        _localEuler = world - parent->EulerAngles();
    else
        _localEuler = world;
    Invalidate();
}

// Multiplies scales axis by axis up the chain and ignores rotation: a parent of (2, 2, 1) and a
// local (3, 1, 1) give (6, 2, 1). Nothing is cached.
Vec3 Transform::LossyScale() const {
    WriteOwedPlaces();
    if (Transform* parent = Parent()) {
        Vec3 p = parent->LossyScale();
        return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
    }
    return _localScale;
}

}  // namespace eng
