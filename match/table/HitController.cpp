/*
 * Turns pocket trigger events into a list of pocket and collider pairs, and settles captures from
 * that list once per simulated step. Enter and exit events only edit the list and call the
 * subclass hooks; ManualFixedUpdate asks CheckHit, and ApplyHit then finds the piece's view by
 * name and reports it to the recorder. The table controller and its view must be set before
 * creation, the one time pockets are subscribed to.
 */
#include "match/table/HitController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "match/table/PhysicsFrameRecorder.h"
#include "match/table/PocketView.h"
#include "match/table/PuckPhysics.h"
#include "match/table/PuckView.h"
#include "match/table/TableController.h"
#include "match/table/TableView.h"

namespace carrom {

HitController::PocketColliderPair::PocketColliderPair(PocketView& pocket, eng::Collider2D& collider)
    : Pocket(pocket), Collider(collider) {}

void HitController::OnCreated() {
    if (!_tableController || !_tableController->GetTableView()) return;
    for (PocketView* pocket : _tableController->GetTableView()->Pockets()) {
        _subscriptions.push_back(pocket->OnColliderEnter.Subscribe(
            [this](PocketView& p, eng::Collider2D& other) { Pocket_OnColliderEnter(p, other); }));
        _subscriptions.push_back(pocket->OnColliderExit.Subscribe(
            [this](PocketView& p, eng::Collider2D& other) { Pocket_OnColliderExit(p, other); }));
    }
}

void HitController::OnDestroyed() {
    // The handlers capture this component, so they must not outlive it.
    for (auto& subscription : _subscriptions) subscription.Dispose();
    _subscriptions.clear();
}

void HitController::ManualFixedUpdate() {
    // Going from the end, erasing the current pair shifts none still to be visited. If a capture
    // at index 2 cuts three pairs to one, index 1 is skipped and index 0 is checked next.
    for (size_t i = _activeColliders.size(); i-- > 0;) {
        // A capture may shorten the list; pick up again from where it now ends.
        if (i >= _activeColliders.size()) continue;
        PocketView* pocket = _activeColliders[i].Pocket.Get();
        eng::Collider2D* collider = _activeColliders[i].Collider.Get();
        if (!pocket || !collider) {
            // Gone with its object: it will never leave the trigger by itself.
            _activeColliders.erase(_activeColliders.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!CheckHit(*pocket, *collider)) continue;
        ApplyHit(*collider);
        // Runs even when ApplyHit found no piece or view, so a failed lookup is not logged again
        // at every step.
        RemoveFirstPairOf(*collider);
        OnColliderExit(*pocket, *collider);
    }
}

void HitController::ApplyHit(eng::Collider2D& other) {
    auto* physics = other.GetObject().GetComponent<PuckPhysics>();
    if (!physics || !_tableController) return;
    PuckView* view = _tableController->FindPuckViewById(physics->GetObject().Name());
    if (!view) {
        eng::EngineLog::Error("No piece on the table for the captured body " + physics->GetObject().Name());
        return;
    }
    view->ApplyHit(_hitLayer);
    if (_physicsFrameRecorder) _physicsFrameRecorder->AddHitEvent(view->GetObject().Name());
}

void HitController::Pocket_OnColliderEnter(PocketView& pocket, eng::Collider2D& other) {
    // The hook runs before the pair is added, so a subclass does not yet find it in the list.
    OnColliderEnter(pocket, other);
    _activeColliders.emplace_back(pocket, other);
}

void HitController::Pocket_OnColliderExit(PocketView& pocket, eng::Collider2D& other) {
    RemoveFirstPairOf(other);
    OnColliderExit(pocket, other);
}

// Does nothing without a matching pair, as when an exit event follows a capture that already
// dropped it.
void HitController::RemoveFirstPairOf(const eng::Collider2D& collider) {
    auto it = std::find_if(_activeColliders.begin(), _activeColliders.end(),
                           [&](const PocketColliderPair& pair) { return pair.Collider.Get() == &collider; });
    if (it != _activeColliders.end()) _activeColliders.erase(it);
}

void HitController::SetTableController(TableController& tableController) {
    _tableController = tableController;
}

void HitController::SetPhysicsFrameRecorder(PhysicsFrameRecorder& recorder) {
    _physicsFrameRecorder = recorder;
}

}  // namespace carrom
