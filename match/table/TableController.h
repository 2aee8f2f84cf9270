#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Subscription.h"
#include "engine/tween/Sequence.h"
#include "framework/sound/AudioModel.h"
#include "match/rules/PuckType.h"
#include "match/table/ArrangementData.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

namespace carrom {

class ITablePlayer;
class ITableGameModel;
class ITableSession;
class PhysicsFramePlayer;
class PhysicsFrameRecorder;
class PuckView;
class TableView;

// The board of one match scene: the copy of the arrangement on the table, its pieces by name, the
// bodies the recorder simulates, the pieces pocketed during a replay, and the resets of the board.
class TableController final : public eng::Component {
public:
    static constexpr float ResetDuration = 0.4f;

    void SetGameModel(std::shared_ptr<ITableGameModel> gameModel) { _gameModel = std::move(gameModel); }
    ITableGameModel* GameModel() const { return _gameModel.get(); }
    void SetCoinWinAmount(eng::Text& label);
    void SetTableView(TableView& tableView);
    TableView* GetTableView() const { return _tableView.Get(); }
    void SetPlacementSound(std::shared_ptr<const AudioModel> sound) { _placementSound = std::move(sound); }
    void SetPhysicsFrameRecorder(PhysicsFrameRecorder& recorder);
    void SetPhysicsFramePlayer(PhysicsFramePlayer& player);

    // The copy of the arrangement now on the table, or null.
    eng::SceneObject* ArrangementInstance() const { return _arrangementInstance.Get(); }
    // Its pieces, depth first; strikers are not among them.
    const std::vector<PuckView*>& PuckViews() const { return _puckViews; }

    // The match's one set-up: pockets, prize, table picture, arrangement and the pieces' places.
    void SetupGameSessionData(const ITableSession& sessionData);
    void InitializePockets();
    // Replaces the copy on the table with a new copy of `arrangementTemplate`, with a body for every
    // piece and for each side's striker.
    void SetupArrangement(const eng::Template& arrangementTemplate);
    // Moves the views (not the bodies) to the record's places. An unknown name throws.
    void SetupArrangementData(const ArrangementData& arrangementData);

    // "StrikerView" is the striker of the side whose turn it is now; any other id a piece by name.
    // Throws std::out_of_range for a name that is not on the table.
    PuckView& GetPuckViewById(const std::string& id);
    // The same, null for a name that is not on the table.
    PuckView* FindPuckViewById(const std::string& id);
    // Every piece of that type, captured or not.
    std::vector<PuckView*> GetPuckViews(PuckType type) const;
    // The pieces in play, strikers excluded.
    std::vector<PuckView*> GetActivePucks() const;
    std::vector<PuckView*> GetActivePucks(PuckType type) const;
    std::vector<PuckView*> GetActivePucks(std::span<const PuckType> types) const;

    void PhysicsFramePlayer_OnHitEvent(PuckView& puckView);

    // Every piece glides back to its arrangement place and the human striker to its free place near the
    // middle of its baseline; the sequence runs on its own.
    eng::Sequence AnimateResetTable();
    eng::Sequence AnimateResetTable(eng::Vec3 strikerPosition);
    void ResetPucks();

protected:
    void OnDestroyed() override;

private:
    void SetupPucks();
    ITablePlayer* HumanPlayer() const;
    // The world place of the template's i-th piece on the copy now on the table.
    eng::Vec3 TemplatePosition(size_t index) const;
    void PlayPlacementSound() const;

    eng::Ref<eng::Text> _coinWinAmount;
    eng::Ref<TableView> _tableView;
    std::shared_ptr<const AudioModel> _placementSound;
    eng::Ref<PhysicsFrameRecorder> _physicsFrameRecorder;
    eng::Ref<PhysicsFramePlayer> _physicsFramePlayer;
    eng::Ref<eng::SceneObject> _arrangementInstance;
    std::vector<PuckView*> _puckViews;  // inside _arrangementInstance, replaced together with it
    std::unordered_map<std::string, PuckView*> _puckDictionary;
    std::optional<eng::Template> _arrangementTemplate;
    // The template's places of its pieces relative to its root, in the order of _puckViews.
    std::vector<eng::Vec3> _templatePositions;

    std::shared_ptr<ITableGameModel> _gameModel;
    eng::Subscription _hitSubscription;
};

}  // namespace carrom
