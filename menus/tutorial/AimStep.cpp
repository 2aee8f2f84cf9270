/*
 * Runs the aiming lesson as a loop: show the hint, start a turn, wait for the shot, replay it,
 * then end or reset the table. The drag handlers made in Initialize work beside that loop and swap
 * the pull-back hint for the potting hint while a finger is down. The two sides share
 * `_isReleased`, which tells a drag that ends during the replay from one let go without a shot.
 * Initialize must run before StartAsync for the hints to follow the finger.
 */
#include "menus/tutorial/AimStep.h"

#include "engine/tasks/Frames.h"
#include "engine/tween/TweenAwaiter.h"
#include "framework/extras/TaskExtensions.h"
#include "match/gameplay/IStrikerController.h"
#include "match/table/PuckView.h"

namespace carrom {

namespace {
void SetShown(eng::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void AimStep::Initialize() {
    auto* input = _parts.inputInteractive.Get();
    if (!input) return;
    _beginDrag = input->onBeginDrag.Subscribe([this](eng::PointerEventData&) {
        DragHintOff();
        SetShown(_parts.potPuckElement.Get(), true);
    });
    _endDrag = input->onEndDrag.Subscribe([this](eng::PointerEventData&) {
        // The flag is true from the end of the turn until the replay has been judged, so a drag
        // ended in that span clears the hints instead of starting them again.
        if (_isReleased) {
            SetShown(_parts.glow.Get(), false);
            DragHintOff();
            PotHintOff();
        } else {
            // Let go without a shot: the hint starts over.
            PotHintOff();
            if (auto* element = _parts.dragStrikerElement.Get()) element->SetValue(false);
            DragHintOn();
        }
    });
}

void AimStep::Dispose() {
    _beginDrag.Dispose();
    _endDrag.Dispose();
}

void AimStep::DragHintOn() {
    auto* table = _parts.tableController.Get();
    auto* animator = _parts.aimPointAnimator.Get();
    auto* aim = _parts.aimController.Get();
    if (table && animator && aim) {
        for (PuckView* piece : table->PuckViews()) {
            // The first piece that is not the striker becomes the target and ends the search; with
            // none on the table, only the glow and the text appear.
            if (!piece || piece->Type() == PuckType::Striker) continue;
            animator->Setup(aim->GetTransform().Position(), piece->GetTransform().Position());
            eng::Ref<AimController> aimRef = _parts.aimController;
            eng::Ref<AimPointAnimator> animatorRef = _parts.aimPointAnimator;
            animator->StartCycle([aimRef, animatorRef] {
                // This runs on tween updates, long after DragHintOn has returned, so it holds weak
                // references and checks both before turning the aim line.
                if (!aimRef || !animatorRef) return;
                eng::Vec3 direction = animatorRef->Direction();
                aimRef->SetDirection({direction.x, direction.y}, false);
            });
            break;
        }
    }
    SetShown(_parts.glow.Get(), true);
    if (auto* element = _parts.dragStrikerElement.Get()) element->GetObject().SetActive(true);
}

void AimStep::DragHintOff() {
    if (auto* animator = _parts.aimPointAnimator.Get()) animator->Kill();
    if (auto* element = _parts.dragStrikerElement.Get()) element->GetObject().SetActive(false);
}

void AimStep::PotHintOff() {
    SetShown(_parts.potPuckElement.Get(), false);
}

bool AimStep::PocketedAPiece() const {
    if (!_parts.gameModel) return false;
    for (const auto& piece : _parts.gameModel->PocketPucks)
        if (piece && piece->Type() != PuckType::Striker) return true;
    return false;
}

eng::Task<> AimStep::StartAsync(eng::CancellationToken ct) {
    // The component can be destroyed during any wait below, so `self` is tested after a wait
    // before members are touched again.
    eng::Ref<AimStep> self(this);
    co_await TaskExtensions::SafeAsync(eng::DelayAsync(500, ct));
    if (ct.IsCancellationRequested() || !self) co_return;
    if (auto* input = _parts.inputInteractive.Get()) input->GetObject().SetActive(true);
    if (auto* input = _parts.strikerInput.Get()) input->SetEnabled(true);
    while (true) {
        DragHintOn();
        PlayerController* player = _parts.playerController.Get();
        if (!player || !player->StrikerController()) co_return;
        player->StrikerController()->OnStartTurn(ct);
        if (auto* slider = _parts.sliderView.Get()) slider->SetInteractable(false);
        std::optional<TurnData> turn = co_await player->WaitFinishTurnAsync(ct);
        if (ct.IsCancellationRequested() || !self || !turn) co_return;
        _isReleased = true;
        ++_shots;
        if (auto* replay = _parts.physicsFramePlayer.Get()) co_await replay->WaitPlay(turn->physicsFramesData, ct);
        if (ct.IsCancellationRequested() || !self) co_return;
        // Judged only after the replay, so the player sees the shot before the lesson ends or the
        // table is put back.
        if (PocketedAPiece()) co_return;
        _isReleased = false;
        if (auto* element = _parts.dragStrikerElement.Get()) element->SetValue(true);
        if (auto* table = _parts.tableController.Get()) co_await table->AnimateResetTable();
        if (ct.IsCancellationRequested() || !self) co_return;
    }
}

}  // namespace carrom
