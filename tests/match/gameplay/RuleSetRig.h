#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "match/gameplay/CarromGameController.h"
#include "match/gameplay/GameModel.h"
#include "match/gameplay/PlayerController.h"
#include "match/gameplay/PlayerModel.h"
#include "tests/match/gameplay/GameplayFakes.h"

namespace carrom::testing {

// The names of the pieces a list holds, in order; "-" for a piece that is gone.
inline std::vector<std::string> Names(const PlayerModel::PuckList& pucks) {
    std::vector<std::string> names;
    for (const auto& puck : pucks) names.push_back(puck ? puck->GetObject().Name() : "-");
    return names;
}

// What one judged and booked turn left behind, read before the lists are emptied.
struct TurnRecord {
    TurnInfo info;
    std::vector<std::string> humanApply, humanReturn, opponentApply, opponentReturn;
};

// Two sides, a board and a rule set's controller with recording views, driven turn by turn the way the
// turn loop drives it.
class RuleSetRig {
public:
    eng::Engine engine;
    eng::FramePump pump{engine};
    std::shared_ptr<FakeTable> table = std::make_shared<FakeTable>();
    std::shared_ptr<FakeHints> hints = std::make_shared<FakeHints>();
    std::shared_ptr<FakeTexts> texts = std::make_shared<FakeTexts>();
    std::shared_ptr<FakeStartMessage> message = std::make_shared<FakeStartMessage>();
    PlayerController* human = nullptr;
    PlayerController* opponent = nullptr;
    std::shared_ptr<PlayerModel> humanModel;
    std::shared_ptr<PlayerModel> opponentModel;
    std::shared_ptr<GameModel> model;
    PuckView* humanStriker = nullptr;
    PuckView* opponentStriker = nullptr;

    RuleSetRig(PuckType humanColour, PuckType opponentColour) {
        human = &eng::SceneObject::Create("Human").AddComponent<PlayerController>();
        human->SetPlayerType(PlayerType::Player);
        opponent = &eng::SceneObject::Create("Opponent").AddComponent<PlayerController>();
        opponent->SetPlayerType(PlayerType::Opponent);
        humanModel = std::make_shared<PlayerModel>(human);
        opponentModel = std::make_shared<PlayerModel>(opponent);
        humanModel->SetData(Side(humanColour, "HumanPucks"));
        opponentModel->SetData(Side(opponentColour, "OpponentPucks"));
        model = std::make_shared<GameModel>(GameModel::PlayerList{humanModel, opponentModel});
        humanStriker = &FakeTable::Loose(PuckType::Striker, "StrikerView");
        opponentStriker = &FakeTable::Loose(PuckType::Striker, "StrikerView");
    }

    void Wire(CarromGameController& controller) {
        controller.SetGameModel(model);
        controller.SetTableController(table);
        controller.SetTextConfig(texts);
        controller.SetHintTextConfig(texts);
        controller.SetHintBubbleController(hints);
        controller.SetStartGameMessage(message);
    }

    // Adds `count` pieces named prefix0, prefix1, ... from left to right.
    void AddPucks(PuckType type, const std::string& prefix, int count) {
        for (int i = 0; i < count; ++i) table->Add(type, prefix + std::to_string(i), static_cast<float>(i));
    }
    PuckView* Find(const std::string& name) const {
        for (PuckType type : {PuckType::White, PuckType::Black, PuckType::Queen})
            for (PuckView* puck : table->GetPuckViews(type))
                if (puck->GetObject().Name() == name) return puck;
        if (name == "striker") return model->CurrentPlayer() == humanModel ? humanStriker : opponentStriker;
        return nullptr;
    }

    // The current side's shot pockets these pieces; the turn is judged and booked, the board follows it,
    // and the sides switch when the turn is lost.
    TurnRecord Shoot(CarromGameController& controller, const std::vector<std::string>& pocketed) {
        model->PocketPucks.clear();
        for (const auto& name : pocketed) {
            PuckView* puck = Find(name);
            if (!puck) throw std::invalid_argument("no piece " + name);
            model->PocketPucks.emplace_back(puck);
            table->Capture(*puck);
        }
        TurnRecord record;
        record.info = controller.GetTurnInfo();
        record.humanApply = Names(humanModel->PucksForApply);
        record.humanReturn = Names(humanModel->PucksForReturn);
        record.opponentApply = Names(opponentModel->PucksForApply);
        record.opponentReturn = Names(opponentModel->PucksForReturn);
        for (const auto& puck : model->GetAllReturnPucks())
            if (puck) table->PutBack(*puck);
        controller.ApplyTurn(record.info, {});
        model->OnFinishTurn(record.info.TurnPlayer);
        if (record.info.NextAction == AfterShotAction::LooseTurn) model->SwitchCurrentPlayer();
        return record;
    }

private:
    static PlayerData Side(PuckType colour, const std::string& puckSkin) {
        PlayerData data;
        data.puckType = colour;
        data.profile->puckSkin.SetValue(puckSkin);
        return data;
    }
};

}  // namespace carrom::testing
