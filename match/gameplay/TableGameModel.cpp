/*
 * Presents the match's game model to the board by wrapping each player model in a TablePlayer
 * once, at construction. A wrapper stores only the shared model and looks up its controller and
 * striker again on each call, so a controller assigned later is picked up. The raw pointers handed
 * out belong to this object and die with it.
 */
#include "match/gameplay/TableGameModel.h"

#include <stdexcept>
#include <utility>

#include "match/gameplay/GameModel.h"
#include "match/gameplay/IStrikerController.h"
#include "match/gameplay/PlayerController.h"
#include "match/table/PuckView.h"

namespace carrom {

namespace {

// Leaves out entries whose reference no longer resolves, so the result holds no null pointers and
// can be shorter than the list.
std::vector<PuckView*> Alive(const PlayerModel::PuckList& pucks) {
    std::vector<PuckView*> views;
    views.reserve(pucks.size());
    for (const auto& puck : pucks)
        if (PuckView* view = puck.Get()) views.push_back(view);
    return views;
}

}  // namespace

class TableGameModel::TablePlayer final : public ITablePlayer {
public:
    explicit TablePlayer(std::shared_ptr<PlayerModel> model) : _model(std::move(model)) {}

    const std::shared_ptr<PlayerModel>& Model() const { return _model; }

    PlayerType Type() const override { return _model->Type(); }
    PuckView& StrikerView() override {
        PuckView* view = Striker().StrikerView();
        if (!view) throw std::logic_error("the side's striker has no view");
        return *view;
    }
    eng::Vec3 AvatarPosition() const override {
        PlayerController* controller = _model->Controller.Get();
        return controller ? controller->AvatarPosition() : eng::Vec3();
    }
    std::vector<PuckView*> PucksForApply() const override { return Alive(_model->PucksForApply); }
    std::vector<PuckView*> PucksForReturn() const override { return Alive(_model->PucksForReturn); }
    eng::Vec3 GetFreeStrikerPosition(float sliderValue) override { return Striker().GetFreePosition(sliderValue); }
    void SetStrikerPosition(eng::Vec3 position, bool callOverlapUpdate) override {
        Striker().SetPosition(position, callOverlapUpdate);
    }

private:
    // A missing controller and a controller without a striker end in the same exception, while
    // AvatarPosition falls back to a default vector instead.
    IStrikerController& Striker() const {
        PlayerController* controller = _model->Controller.Get();
        IStrikerController* striker = controller ? controller->StrikerController() : nullptr;
        if (!striker) throw std::logic_error("the side has no striker");
        return *striker;
    }

    std::shared_ptr<PlayerModel> _model;
};

TableGameModel::TableGameModel(std::shared_ptr<GameModel> gameModel) : _gameModel(std::move(gameModel)) {
    // Players added to the game model after this loop get no wrapper.
    for (const auto& player : _gameModel->Players()) _players.push_back(std::make_unique<TablePlayer>(player));
}

TableGameModel::~TableGameModel() = default;

std::vector<ITablePlayer*> TableGameModel::Players() {
    std::vector<ITablePlayer*> players;
    for (const auto& player : _players) players.push_back(player.get());
    return players;
}

ITablePlayer& TableGameModel::CurrentPlayer() {
    const auto& current = _gameModel->CurrentPlayer();
    // Sides are matched by pointer identity, so a current player that was not wrapped at
    // construction ends in the exception.
    for (const auto& player : _players)
        if (player->Model() == current) return *player;
    throw std::logic_error("the match has no current side");
}

void TableGameModel::AddPocketPuck(PuckView& puckView) {
    _gameModel->PocketPucks.emplace_back(&puckView);
}

}  // namespace carrom
