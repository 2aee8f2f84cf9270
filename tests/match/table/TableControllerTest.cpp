/*
 * Checks the table on a whole board: laying out an arrangement, finding and filtering pieces,
 * applying a saved record, setting up from a session, and resetting. Two further tests cover the
 * text form of a record and the choice of skin sprites. A piece has a view, which is seen, and a
 * body, which collides, and several tests turn on which of the two an operation moves. A record
 * moves views only, while a reset brings view and body back together.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "match/table/ArrangementJson.h"
#include "match/table/ITableSession.h"
#include "match/table/PuckSkinDictionary.h"
#include "match/table/TableView.h"
#include "tests/match/table/TableTestKit.h"

namespace {

using namespace table_test;
using carrom::PuckView;

// The three outer pieces stand 0.55 from the queen in the middle. White1's radius is 0.27, and two
// such radii make 0.54, so pieces of that size stand close without touching.
carrom::ArrangementConfig Small() {
    return Arrangement("Small", {{"Queen", PuckType::Queen, 0, 0},
                                 {"White1", PuckType::White, 0.55f, 0},
                                 {"Black1", PuckType::Black, -0.55f, 0},
                                 {"White2", PuckType::White, 0, 0.55f}});
}

// Keeps the order of the views, so comparing the result with a list checks the order as well as
// the members.
std::vector<std::string> Names(const std::vector<PuckView*>& views) {
    std::vector<std::string> names;
    for (auto* view : views) names.push_back(view->GetObject().Name());
    return names;
}

// Each call makes a new object even for a name used before, so a test can tell two sprites of one
// name apart by pointer.
std::shared_ptr<eng::Sprite> NamedSprite(const std::string& name) {
    auto sprite = eng::Sprite::Create(eng::Texture::Blank(2, 2, name));
    sprite->SetName(name);
    return sprite;
}

// A session whose answers a test sets through the public fields. GetArrangement hands out a
// pointer into `templates`, so that list must not change while the pointer is in use, and an id
// without a template gives null.
class FakeSession final : public carrom::ITableSession {
public:
    int CoinsWin() const override { return 250; }
    std::shared_ptr<eng::Sprite> GetTableSprite() const override { return sprite; }
    const eng::Template* GetArrangement(const std::string& id) const override {
        for (const auto& t : templates)
            if (t.Key() == id) return &t;
        return nullptr;
    }
    const carrom::ArrangementData& GetArrangementData() const override { return data; }

    std::shared_ptr<eng::Sprite> sprite;
    std::vector<eng::Template> templates;
    carrom::ArrangementData data;
};

TEST(Table, SetUpGivesEveryPieceAndBothStrikersABodyNamedAfterItsView) {
    Board board;
    board.Setup(Small());
    auto& table = board.Table();

    EXPECT_EQ(Names(table.PuckViews()), (std::vector<std::string>{"Queen", "White1", "Black1", "White2"}));
    const auto& bodies = board.Recorder().Pucks();
    ASSERT_EQ(bodies.size(), 6u) << "the pieces in order, then each side's striker";
    // The recorder keeps pieces in view order, so one index fits both lists. The strikers follow
    // at 4 and 5 and are compared by pointer, since they share one name.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(bodies[i]->GetObject().Name(), table.PuckViews()[i]->GetObject().Name());
    EXPECT_EQ(bodies[4].Get(), board.playerStriker->Physics());
    EXPECT_EQ(bodies[5].Get(), board.opponentStriker->Physics());
    EXPECT_EQ(bodies[5]->GetObject().Name(), "StrikerView");
    EXPECT_FALSE(bodies[4]->GetObject().ActiveSelf()) << "strikers wait for their shot";
    EXPECT_EQ(board.Body(table.GetPuckViewById("White1")).Position(), (Vec2{0.55f, 0}));
    EXPECT_FLOAT_EQ(table.GetPuckViewById("White1").Radius(), 0.27f);

    // The game model starts with the player's turn, so the shared name first finds the player's
    // striker.
    EXPECT_EQ(&table.GetPuckViewById("StrikerView"), board.playerStriker);
    board.gameModel->current = carrom::PlayerType::Opponent;
    EXPECT_EQ(&table.GetPuckViewById("StrikerView"), board.opponentStriker) << "whoever's turn it is now";
    // GetPuckViewById throws for an unknown name, while FindPuckViewById, used below, returns
    // null.
    EXPECT_THROW(table.GetPuckViewById("White9"), std::out_of_range);

    // A second arrangement replaces the first, bodies and all.
    board.Setup(Arrangement("Other", {{"Black7", PuckType::Black, 1, 1}}));
    EXPECT_EQ(Names(table.PuckViews()), (std::vector<std::string>{"Black7"}));
    // One piece and the two strikers. The count would be 7 if the first arrangement's four bodies
    // had stayed registered.
    EXPECT_EQ(board.Recorder().Pucks().size(), 3u);
    EXPECT_EQ(table.FindPuckViewById("White1"), nullptr);
}

TEST(Table, ActivePiecesLeaveOutStrikersAndCapturedPieces) {
    Board board;
    board.Setup(Small());
    auto& table = board.Table();
    // Captures White1. It stays in the table's list, as the GetPuckViews check below shows, but no
    // longer counts as active.
    table.GetPuckViewById("White1").ApplyHit(board.config.hitLayer);

    EXPECT_EQ(Names(table.GetActivePucks()), (std::vector<std::string>{"Queen", "Black1", "White2"}));
    EXPECT_EQ(Names(table.GetActivePucks(PuckType::White)), (std::vector<std::string>{"White2"}));
    // The colours are named black first, yet the result has the queen first: the filter keeps the
    // table's order, not that of the request.
    const PuckType colours[] = {PuckType::Black, PuckType::Queen};
    EXPECT_EQ(Names(table.GetActivePucks(colours)), (std::vector<std::string>{"Queen", "Black1"}));
    EXPECT_EQ(Names(table.GetPuckViews(PuckType::White)), (std::vector<std::string>{"White1", "White2"}));
    EXPECT_TRUE(table.GetActivePucks(PuckType::Striker).empty());
}

TEST(Table, ArrangementRecordMovesTheViewsOnlyAndRejectsStrangers) {
    Board board;
    board.Setup(Small());
    auto& table = board.Table();
    // Shifts the arrangement's root by 1 so that local and world coordinates differ. The record's
    // x of 0.5 is local and must come out as 1.5 in the world.
    table.ArrangementInstance()->GetTransform().SetPosition({1, 0, 0});

    carrom::ArrangementData data{"Small", {{"White1", 0.5f, -1.0f}}, false};
    table.SetupArrangementData(data);
    EXPECT_EQ(table.GetPuckViewById("White1").GetTransform().Position(), (eng::Vec3{1.5f, -1.0f, 0}));
    EXPECT_EQ(board.Body(table.GetPuckViewById("White1")).Position(), (Vec2{0.55f, 0})) << "the body stays";

    // An empty record is accepted and moves nothing; pieces it does not name keep their place.
    table.SetupArrangementData({"Small", {}, false});
    EXPECT_EQ(table.GetPuckViewById("White1").GetTransform().Position(), (eng::Vec3{1.5f, -1.0f, 0}));
    data.pucks.push_back({"Stranger", 0, 0});
    EXPECT_THROW(table.SetupArrangementData(data), std::out_of_range);

    // Pieces are found by name, so an arrangement that uses one name twice is refused at set-up.
    auto twins = Arrangement("Twins", {{"White1", PuckType::White, 0, 0}, {"White1", PuckType::White, 1, 0}});
    EXPECT_THROW(board.Setup(twins), std::logic_error);
}

TEST(Table, SessionSetUpLaysOutTheLeaguesTemplateAndFailsForAnUnknownOne) {
    Board board;
    FakeSession session;
    session.sprite = NamedSprite("Wood");
    session.templates.push_back(board.pieces->MakeArrangementTemplate(Small()));
    session.data = carrom::ArrangementJson::GetArrangementData(session.templates[0]);
    // The template has the queen at x = 0. With the record changed to 0.1, the position checked
    // below shows which of the two was applied last.
    session.data.pucks[0].x = 0.1f;  // the record decides where the views stand

    board.Table().SetupGameSessionData(session);

    EXPECT_EQ(board.Table().ArrangementInstance()->Name(), "Small");
    EXPECT_FLOAT_EQ(board.Table().GetPuckViewById("Queen").GetTransform().Position().x, 0.1f);
    auto* picture = board.parts.tableView->GetObject().GetComponent<eng::SpriteRenderer>();
    // Without this the next comparison could pass with null on both sides.
    ASSERT_NE(session.sprite, nullptr);
    EXPECT_EQ(picture->GetSprite(), session.sprite);

    // The fake has no template under this id and returns null, which the table must turn into an
    // exception.
    session.data.id = "Missing";
    EXPECT_THROW(board.Table().SetupGameSessionData(session), std::invalid_argument);
}

TEST(Table, ArrangementTextHasItsMembersInOrderAndCoordinatesWithFourDecimals) {
    Board board;
    auto data = carrom::ArrangementJson::GetArrangementData(
        board.pieces->MakeArrangementTemplate(Arrangement("Tiny", {{"Queen", PuckType::Queen, 0.25f, -1.5f}})));
    ASSERT_EQ(data.pucks.size(), 1u);
    EXPECT_EQ(data.id, "Tiny");
    EXPECT_FLOAT_EQ(data.pucks[0].x, 0.25f);
    // Coordinates are written as quoted strings padded to four decimals, so 0.25 becomes "0.2500".
    // `mirrored` was never set here and comes out false.
    EXPECT_EQ(carrom::ArrangementJson::ToJson(data),
              "{\n"
              "  \"id\": \"Tiny\",\n"
              "  \"pucks\": [\n"
              "    {\n"
              "      \"name\": \"Queen\",\n"
              "      \"x\": \"0.2500\",\n"
              "      \"y\": \"-1.5000\"\n"
              "    }\n"
              "  ],\n"
              "  \"mirrored\": false\n"
              "}");
}

TEST(Table, SkinDictionaryPicksSingleModelsAndFlatVariants) {
    auto sprite = NamedSprite;
    auto layered = sprite("Marble");
    auto single = sprite("Neon");
    auto flatMarble = sprite("Marble");
    std::map<std::string, std::shared_ptr<eng::Sprite>> catalogue{{"marble", layered}, {"neon", single}};
    carrom::PuckSkinDictionary dictionary(
        [&](const std::string& name) { return catalogue.contains(name) ? catalogue[name] : nullptr; }, {single},
        {sprite("Other"), flatMarble});

    auto marble = dictionary.GetPuckSkinInfo("marble");
    // The catalogue gives the layered sprite, but the flat list has another of the same name, and
    // that one becomes the main sprite.
    EXPECT_EQ(marble.mainSprite, flatMarble);
    EXPECT_FALSE(marble.isSingle);
    auto neon = dictionary.GetPuckSkinInfo("neon");
    EXPECT_EQ(neon.mainSprite, single);
    EXPECT_TRUE(neon.isSingle);
    EXPECT_EQ(dictionary.GetPuckSkinInfo("unknown").mainSprite, nullptr);
}

TEST(Table, AnimatedResetPlaysItsSoundThenBringsEveryPieceBackInFourTenths) {
    Board board;
    board.Setup(Small());
    auto& table = board.Table();
    auto& white = table.GetPuckViewById("White1");
    // Spoils everything the reset has to restore: capture state and layer, scale, position and
    // colour.
    white.ApplyHit(board.config.hitLayer);
    white.GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
    white.GetTransform().SetPosition({3.3f, 3.3f, 0});
    white.MainSprites()[0]->SetColor({1, 1, 1, 0});
    // The place the fake will offer the striker. It differs from where the striker stands, so a
    // reset that left it alone would be noticed.
    board.gameModel->player.freePosition = {0.4f, -2.6f, 0};
    board.playerStriker->GetTransform().SetPosition({-2, -2.6f, 0});

    auto sequence = table.AnimateResetTable();
    EXPECT_EQ(board.gameModel->player.freePositionAskedFor, (std::vector<float>{0.5f}));
    EXPECT_TRUE(board.soundLog->played.empty()) << "the sequence plays from the next frame";
    board.pump.Frame();
    EXPECT_EQ(board.soundLog->played, (std::vector<std::string>{"placement"}));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.4f);
    // Together with the frame already pumped this passes the 0.4 s of the sequence, so what
    // follows checks its end state.
    board.pump.Seconds(0.5);

    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(white.IsActive());
    EXPECT_EQ(white.Physics()->GetObject().Layer(), board.config.pieceLayer);
    EXPECT_EQ(white.GetTransform().LocalScale(), eng::Vec3::One());
    EXPECT_EQ(white.MainSprites()[0]->GetColor(), eng::Color::White());
    EXPECT_NEAR(white.GetTransform().Position().x, 0.55f, 1e-5f);
    EXPECT_NEAR(board.Body(white).Position().x, 0.55f, 1e-5f) << "the body is where its view is";
    // The fake only notes calls to SetStrikerPosition and moves nothing, so the striker reached
    // 0.4 through the sequence itself.
    EXPECT_NEAR(board.playerStriker->GetTransform().Position().x, 0.4f, 1e-5f);
    ASSERT_EQ(board.gameModel->player.strikerPlaced.size(), 1u);
    EXPECT_FALSE(board.gameModel->player.strikerPlaced[0].second) << "no overlap update";
    EXPECT_FALSE(board.playerStriker->Physics()->GetObject().ActiveSelf());

    // The immediate reset the debug window offers.
    white.GetTransform().SetPosition({2, 2, 0});
    white.ApplyHit(board.config.hitLayer);
    // Nothing is pumped after this call, so position, activity and body must all be back when it
    // returns.
    table.ResetPucks();
    EXPECT_TRUE(white.IsActive());
    EXPECT_NEAR(board.Body(white).Position().x, 0.55f, 1e-5f);
    EXPECT_TRUE(white.Physics()->GetObject().ActiveSelf());
}

}  // namespace
