/*
 * Puts a match's pieces on the table and looks them up for other code. A session names an
 * arrangement template; the pieces of its instance get physics bodies, an entry by name and a
 * remembered start place, and the session's own positions are applied afterwards. Resets therefore
 * go back to the template's places, not the session's. Hits reported by the frame player are
 * passed on to the game model.
 */
#include "match/table/TableController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/sound/SoundManager.h"
#include "match/table/ArrangementPieces.h"
#include "match/table/GameConstants.h"
#include "match/table/ITableGameModel.h"
#include "match/table/ITableSession.h"
#include "match/table/PhysicsFramePlayer.h"
#include "match/table/PhysicsFrameRecorder.h"
#include "match/table/PuckView.h"
#include "match/table/TableView.h"

namespace carrom {

namespace {

bool IsBoardPiece(PuckType type) {
    return type == PuckType::Black || type == PuckType::White || type == PuckType::Queen;
}

}  // namespace

void TableController::SetupGameSessionData(const ITableSession& sessionData) {
    InitializePockets();
    if (_coinWinAmount) _coinWinAmount->SetText(std::to_string(sessionData.CoinsWin()));
    if (_tableView) _tableView->SetSprite(sessionData.GetTableSprite());
    const ArrangementData& arrangementData = sessionData.GetArrangementData();
    const eng::Template* arrangementTemplate = sessionData.GetArrangement(arrangementData.id);
    // Thrown before the old pieces are touched, so they stay on the table; the hit subscription,
    // the label and the table picture have been renewed by then.
    if (!arrangementTemplate)
        throw std::invalid_argument("The league has no arrangement named \"" + arrangementData.id + "\"");
    SetupArrangement(*arrangementTemplate);
    SetupArrangementData(arrangementData);
}

void TableController::InitializePockets() {
    // Set up twice, the pieces would land in the pocketed list twice.
    _hitSubscription.Dispose();
    if (!_physicsFramePlayer) return;
    // The handler captures a bare this, so the subscription must not outlive the controller;
    // OnDestroyed drops it.
    _hitSubscription = _physicsFramePlayer->OnHitEvent.Subscribe(
        [this](PuckView& puckView) { PhysicsFramePlayer_OnHitEvent(puckView); });
}

void TableController::OnDestroyed() {
    _hitSubscription.Dispose();
}

void TableController::SetupArrangement(const eng::Template& arrangementTemplate) {
    if (eng::SceneObject* previous = _arrangementInstance.Get()) {
        // Out of the simulation at once; the objects go at the end of the frame.
        previous->SetActive(false);
        previous->Destroy();
    }
    _puckViews.clear();
    _puckDictionary.clear();
    _templatePositions.clear();
    _arrangementTemplate = arrangementTemplate;

    eng::SceneObject& instance = arrangementTemplate.Instantiate(nullptr);
    _arrangementInstance = instance;
    // The instance has no parent, so moving the table later does not carry the pieces along. This
    // has to come before SetupPucks, which makes each body at its view's place.
    if (_tableView) instance.GetTransform().SetPosition(_tableView->GetTransform().Position());
    SetupPucks();
}

// Expects SetupArrangement to have emptied _templatePositions, since one entry is appended per
// piece in the order of _puckViews. TemplatePosition relies on that shared index. The recorder is
// cleared first so that it keeps no bodies of the previous arrangement.
void TableController::SetupPucks() {
    eng::SceneObject& instance = *_arrangementInstance;
    _puckDictionary.clear();
    if (_physicsFrameRecorder) _physicsFrameRecorder->Clear();
    _puckViews = ArrangementPieces(instance);

    for (PuckView* view : _puckViews) {
        auto& physics = view->SetupPhysics(&instance);
        if (_physicsFrameRecorder) _physicsFrameRecorder->AddPuck(physics);
        if (!_puckDictionary.emplace(view->GetObject().Name(), view).second)
            throw std::logic_error("Two pieces named \"" + view->GetObject().Name() + "\" in the arrangement \"" +
                                   instance.Name() + "\"");
        _templatePositions.push_back(instance.GetTransform().InverseTransformPoint(view->GetTransform().Position()));
    }
    if (!_gameModel) return;
    for (ITablePlayer* player : _gameModel->Players()) {
        // The strikers' bodies hang under the arrangement too, so they are set up again with each
        // one. They start disabled, and the recorder gets them after the board pieces, in player
        // order.
        PuckView& striker = player->StrikerView();
        auto& physics = striker.SetupPhysics(&instance);
        striker.SetPhysicsEnabled(false);
        if (_physicsFrameRecorder) _physicsFrameRecorder->AddPuck(physics);
    }
}

void TableController::SetupArrangementData(const ArrangementData& arrangementData) {
    eng::SceneObject* instance = _arrangementInstance.Get();
    if (!instance) throw std::logic_error("No arrangement on the table");
    // Coordinates are relative to the arrangement. Pieces not listed keep the template's place,
    // and if a name is listed twice the last entry wins. An unknown name throws after the entries
    // before it have moved their pieces.
    for (const auto& puck : arrangementData.pucks) {
        auto it = _puckDictionary.find(puck.name);
        if (it == _puckDictionary.end()) throw std::out_of_range("No piece named \"" + puck.name + "\" on the table");
        it->second->GetTransform().SetPosition(instance->GetTransform().TransformPoint({puck.x, puck.y, 0}));
    }
}

PuckView* TableController::FindPuckViewById(const std::string& id) {
    // The striker's id stands for the current player's striker, so the same id can give another
    // view once the current player changes.
    if (id == GameConstants::StrikerId) return _gameModel ? &_gameModel->CurrentPlayer().StrikerView() : nullptr;
    auto it = _puckDictionary.find(id);
    return it == _puckDictionary.end() ? nullptr : it->second;
}

PuckView& TableController::GetPuckViewById(const std::string& id) {
    PuckView* view = FindPuckViewById(id);
    if (!view) throw std::out_of_range("No piece named \"" + id + "\" on the table");
    return *view;
}

std::vector<PuckView*> TableController::GetPuckViews(PuckType type) const {
    std::vector<PuckView*> result;
    for (PuckView* view : _puckViews)
        if (view->Type() == type) result.push_back(view);
    return result;
}

// Captured pieces are left out, and so is any type other than black, white and queen.
std::vector<PuckView*> TableController::GetActivePucks() const {
    std::vector<PuckView*> result;
    for (PuckView* view : _puckViews)
        if (view->IsActive() && IsBoardPiece(view->Type())) result.push_back(view);
    return result;
}

std::vector<PuckView*> TableController::GetActivePucks(PuckType type) const {
    return GetActivePucks(std::span<const PuckType>(&type, 1));
}

std::vector<PuckView*> TableController::GetActivePucks(std::span<const PuckType> types) const {
    std::vector<PuckView*> result;
    for (PuckView* view : _puckViews)
        if (view->IsActive() && std::find(types.begin(), types.end(), view->Type()) != types.end())
            result.push_back(view);
    return result;
}

void TableController::PhysicsFramePlayer_OnHitEvent(PuckView& puckView) {
    if (_gameModel) _gameModel->AddPocketPuck(puckView);
}

ITablePlayer* TableController::HumanPlayer() const {
    if (!_gameModel) return nullptr;
    for (ITablePlayer* player : _gameModel->Players())
        if (player->Type() == PlayerType::Player) return player;
    return nullptr;
}

// Places are stored relative to the instance and converted with its present transform. With the
// instance at (1, 0), unrotated and unscaled, a stored (0.5, 0) gives (1.5, 0). An index past the
// end gives the instance's origin.
eng::Vec3 TableController::TemplatePosition(size_t index) const {
    eng::Vec3 local = index < _templatePositions.size() ? _templatePositions[index] : eng::Vec3{};
    eng::SceneObject* instance = _arrangementInstance.Get();
    return instance ? instance->GetTransform().TransformPoint(local) : local;
}

void TableController::PlayPlacementSound() const {
    if (_placementSound) SoundManager::Play(*_placementSound, 1);
}

eng::Sequence TableController::AnimateResetTable() {
    ITablePlayer* human = HumanPlayer();
    if (!human) throw std::logic_error("The match has no human side");
    return AnimateResetTable(human->GetFreeStrikerPosition(0.5f));
}

// Target places are worked out while the sequence is built, but the callbacks run later, when the
// controller or the striker may be gone, so they hold references and check them. The striker's
// body is disabled before the moves, which all run side by side for ResetDuration.
eng::Sequence TableController::AnimateResetTable(eng::Vec3 strikerPosition) {
    ITablePlayer* human = HumanPlayer();
    if (!human) throw std::logic_error("The match has no human side");
    eng::Ref<TableController> self(this);
    eng::Ref<PuckView> striker(human->StrikerView());

    auto sequence = eng::Tweens::CreateSequence();
    sequence.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    sequence.AppendCallback([self, striker] {
        if (!self) return;
        self->PlayPlacementSound();
        if (!striker) return;
        if (auto* shade = striker->ShadeLayer()) shade->GetObject().SetActive(false);
        striker->SetPhysicsEnabled(false);
    });
    for (size_t i = 0; i < _puckViews.size(); ++i)
        sequence.Join(eng::Tweens::Move(_puckViews[i]->GetTransform(), TemplatePosition(i), ResetDuration));
    sequence.Join(eng::Tweens::Move(striker->GetTransform(), strikerPosition, ResetDuration));
    // Only now are the views at their targets, so ResetPuck puts each body at its final place.
    sequence.AppendCallback([self, striker, strikerPosition] {
        if (!self) return;
        for (PuckView* view : self->_puckViews) view->ResetPuck();
        if (striker) striker->ResetPuck();
        if (ITablePlayer* player = self->HumanPlayer()) player->SetStrikerPosition(strikerPosition, false);
    });
    return sequence;
}

// The immediate form of the reset, which leaves the strikers alone. Each body is out of play while
// its view jumps, and ResetPuck then brings it to the new place.
void TableController::ResetPucks() {
    for (size_t i = 0; i < _puckViews.size(); ++i) {
        PuckView* view = _puckViews[i];
        view->SetPhysicsEnabled(false);
        view->GetTransform().SetPosition(TemplatePosition(i));
        view->ResetPuck();
        view->SetPhysicsEnabled(true);
    }
}

void TableController::SetCoinWinAmount(eng::Text& label) {
    _coinWinAmount = label;
}

void TableController::SetTableView(TableView& tableView) {
    _tableView = tableView;
}

void TableController::SetPhysicsFrameRecorder(PhysicsFrameRecorder& recorder) {
    _physicsFrameRecorder = recorder;
}

void TableController::SetPhysicsFramePlayer(PhysicsFramePlayer& player) {
    _physicsFramePlayer = player;
}

}  // namespace carrom
