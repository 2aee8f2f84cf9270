/*
 * Tests how chat and hint bubbles queue, replace and hide their messages. Both controllers share
 * one event bus, over which a message in one drops what still waits in the other for the same
 * side. Time moves only by pumped frames, so the tests count frames: a message holds its bubble
 * for three seconds, then a crossfade runs before the next one starts. Bubbles are read through
 * their rigs, which report hidden ones as empty even though the text object keeps its last line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "foundation/game/SettingsSaveFile.h"
#include "framework/core/GameplayEventBus.h"
#include "match/chat/ChatBubbleController.h"
#include "match/chat/ChatConfig.h"
#include "match/chat/HideChatMessage.h"
#include "match/chat/HintBubbleController.h"
#include "tests/match/chat/ChatTestKit.h"

namespace carrom::chattest {
namespace {

// Chat and hint bubbles of both sides on one bus, as the match scene has them.
class BubbleTest : public ::testing::Test {
protected:
    BubbleTest() {
        config = std::make_shared<ChatConfig>(std::vector<std::string>{"Hi"},
                                              std::vector<EmojiSpriteConfig>{{EmojiType::Smiley, smiley}});
        auto& chatObject = eng::SceneObject::Create("ChatBubbles");
        // Kept inactive while bubbles and services are added, because the controller takes its
        // sides when it is created, which waits for activation.
        chatObject.SetActive(false);
        chat = &chatObject.AddComponent<ChatBubbleController>();
        chat->AddBubble(*playerChat.bubble);
        chat->AddBubble(*opponentChat.bubble);
        chat->SetEventBus(bus);
        chat->SetGameplayCommunicator(communicator);
        chat->SetSettingsSaveFile(settings);
        chat->SetChatConfig(config);

        auto& hintObject = eng::SceneObject::Create("HintBubbles");
        hintObject.SetActive(false);
        hint = &hintObject.AddComponent<HintBubbleController>();
        // Added in the opposite order to the chat's bubbles; a message finds its bubble by side,
        // not by position.
        hint->AddBubble(*opponentHint.bubble);
        hint->AddBubble(*playerHint.bubble);
        hint->SetEventBus(bus);

        chatObject.SetActive(true);
        hintObject.SetActive(true);
        // One frame lets both controllers settle before a test begins.
        pump.Frame();
    }

    // Rounds to the nearest whole frame, so 3.0 seconds are 192 frames and 3.0 + kCrossfade + 2 *
    // kFrame are 202. Adding 0.5 keeps the cast from cutting a frame off.
    void Seconds(double seconds) { pump.Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    // Order matters from here on: the pump takes the engine, and the bubble rigs below create
    // scene objects in their initializers, so the engine has to exist first.
    eng::Engine engine;
    eng::FramePump pump{engine, kFrame};
    std::shared_ptr<EventBus> bus = std::make_shared<GameplayEventBus>();
    std::shared_ptr<FakeCommunicator> communicator = std::make_shared<FakeCommunicator>();
    std::shared_ptr<SettingsSaveFile> settings = std::make_shared<SettingsSaveFile>();
    std::shared_ptr<eng::Sprite> smiley = MakeSprite();
    std::shared_ptr<ChatConfig> config;
    BubbleRig playerChat{"PlayerChat", PlayerType::Player};
    BubbleRig opponentChat{"OpponentChat", PlayerType::Opponent};
    BubbleRig playerHint{"PlayerHint", PlayerType::Player};
    BubbleRig opponentHint{"OpponentHint", PlayerType::Opponent};
    ChatBubbleController* chat = nullptr;
    HintBubbleController* hint = nullptr;
};

TEST_F(BubbleTest, AnEmojiShowsInTheSendersBubbleAndHidesAfterItsTime) {
    playerChat.text->SetText("old line");
    chat->ShowChatBubble(From(PlayerType::Player, EmojiType::Smiley));

    EXPECT_TRUE(playerChat.Shown()) << "shown at once";
    EXPECT_EQ(playerChat.image->GetSprite(), smiley);
    EXPECT_TRUE(playerChat.ShowsImage());
    EXPECT_FALSE(playerChat.ShowsText());
    EXPECT_FALSE(opponentChat.Shown());

    // 190 frames, two short of the 192 the message lasts. The next step adds three and ends on
    // frame 193, just past the hide.
    Seconds(3.0 - 2 * kFrame);
    EXPECT_TRUE(playerChat.Shown());
    Seconds(2 * kFrame + kFrame);
    EXPECT_FALSE(playerChat.Shown()) << "hidden once its three seconds are over";
}

TEST_F(BubbleTest, TwoQuickMessagesOfOneSideFollowEachOtherEachForTheFullDuration) {
    chat->SetDuration(1.0f);  // the scene may change it; the queue follows the value in force
    chat->ShowChatBubble(From(PlayerType::Opponent, "first"));
    chat->ShowChatBubble(From(PlayerType::Opponent, "second"));
    EXPECT_EQ(opponentChat.Reads(), "first");

    // 63 frames, one short of the first message's 64.
    Seconds(1.0 - kFrame);
    EXPECT_EQ(opponentChat.Reads(), "first");
    // Now at frame 74: 64 for the first message, 8 for the crossfade and 2 to spare for the queue
    // to move on.
    Seconds(kFrame + kCrossfade + 2 * kFrame);
    EXPECT_EQ(opponentChat.Reads(), "second") << "the second starts once the first has hidden";
    // 61 more frames lead to frame 135, still within 72 + 64 = 136, the earliest end of the second
    // message. The last four frames go past it.
    Seconds(1.0 - 3 * kFrame);
    EXPECT_EQ(opponentChat.Reads(), "second") << "and gets its own full second";
    Seconds(4 * kFrame);
    EXPECT_EQ(opponentChat.Reads(), "");
}

TEST_F(BubbleTest, WithTheChatSettingOffOnlyThePlayersOwnMessagesShow) {
    settings->Data().chatMessage.SetValue(false);
    // The setting must stop both ways in, the communicator's event and the direct call.
    communicator->OnOpponentChatMessage().Raise(From(PlayerType::Opponent, EmojiType::Smiley));
    chat->ShowChatBubble(From(PlayerType::Opponent, "hidden"));
    EXPECT_FALSE(opponentChat.Shown());

    chat->ShowChatBubble(From(PlayerType::Player, "mine"));
    EXPECT_EQ(playerChat.Reads(), "mine");

    // Switching the setting back on works for the next message without subscribing again.
    settings->Data().chatMessage.SetValue(true);
    communicator->OnOpponentChatMessage().Raise(From(PlayerType::Opponent, EmojiType::Smiley));
    EXPECT_EQ(opponentChat.Reads(), "<picture>") << "the communicator's messages reach the bubble";
}

TEST_F(BubbleTest, MessagesWithoutContentOrPictureKeepTheBubblesContent) {
    chat->ShowChatBubble(From(PlayerType::Player, ""));
    EXPECT_FALSE(playerChat.Shown()) << "an empty text is no message";

    chat->ShowChatBubble(From(PlayerType::Player, "hello"));
    // Longer than the three seconds, so "hello" has gone and its bubble is hidden again before the
    // emoji arrives.
    Seconds(3.5);
    // The config holds a picture for Smiley only, so there is nothing to put in place of the old
    // text.
    chat->ShowChatBubble(From(PlayerType::Player, EmojiType::Horns));
    EXPECT_EQ(playerChat.Reads(), "hello") << "an emoji without a picture shows the bubble as it was";

    chat->ShowChatBubble(From(PlayerType::None, "nobody"));
    EXPECT_FALSE(opponentChat.Shown());
}

TEST_F(BubbleTest, HintsShowHideAndTakeTheOtherSidesWaitingHintAway) {
    hint->ShowHint(From(PlayerType::Opponent, "o1"));
    hint->ShowHint(From(PlayerType::Opponent, "o2"));
    EXPECT_EQ(opponentHint.Reads(), "o1");

    hint->ShowHint(From(PlayerType::Player, ""));  // changes nothing, not even the other side's hints
    EXPECT_FALSE(playerHint.Shown());
    // The 202 frames cover o1's time, the crossfade and two spare frames. Had the empty hint
    // cleared the other side's queue, o2 would not appear now.
    Seconds(3.0 + kCrossfade + 2 * kFrame);
    EXPECT_EQ(opponentHint.Reads(), "o2");

    hint->ShowHint(From(PlayerType::Opponent, "o3"));
    // The player's hint starts at once in its own bubble and removes o3, which is still waiting
    // behind o2.
    hint->ShowHint(From(PlayerType::Player, "p1"));
    EXPECT_EQ(playerHint.Reads(), "p1");
    EXPECT_EQ(opponentHint.Reads(), "o2") << "the hint on screen runs out its time";
    Seconds(3.0 + kCrossfade + 2 * kFrame);
    EXPECT_EQ(playerHint.Reads(), "");
    EXPECT_EQ(opponentHint.Reads(), "") << "the waiting o3 was dropped";
    // Long enough for o3 to have had its turn if it were still queued. The text object keeps the
    // last line written to it, so "o2" shows that o3 never got there.
    Seconds(4.0);
    EXPECT_EQ(opponentHint.Reads(), "");
    EXPECT_EQ(opponentHint.text->GetText(), "o2");
}

TEST_F(BubbleTest, AChatMessageDropsItsSidesWaitingHintsAndAHintItsSidesWaitingChat) {
    hint->ShowHint(From(PlayerType::Player, "hint1"));
    hint->ShowHint(From(PlayerType::Player, "hint2"));
    chat->ShowChatBubble(From(PlayerType::Opponent, "chat1"));
    chat->ShowChatBubble(From(PlayerType::Opponent, "chat2"));

    // Each side has one message on screen and one waiting in the other controller. This call drops
    // hint2 and the next one drops chat2, but neither touches what is already showing.
    chat->ShowChatBubble(From(PlayerType::Player, "mine"));
    hint->ShowHint(From(PlayerType::Opponent, "theirs"));
    EXPECT_EQ(playerChat.Reads(), "mine");
    EXPECT_EQ(playerHint.Reads(), "hint1") << "bubbles on screen finish their time";
    EXPECT_EQ(opponentChat.Reads(), "chat1");
    EXPECT_EQ(opponentHint.Reads(), "theirs");

    Seconds(3.0 + kCrossfade + 2 * kFrame);
    EXPECT_EQ(playerHint.Reads(), "") << "hint2 was dropped by the player's chat";
    EXPECT_EQ(opponentChat.Reads(), "") << "chat2 was dropped by the opponent's hint";
    Seconds(4.0);
    EXPECT_EQ(playerHint.text->GetText(), "hint1");
    EXPECT_EQ(opponentChat.text->GetText(), "chat1");
}

TEST_F(BubbleTest, RequestsAfterAHideStartAtOnceInTheFreshQueue) {
    chat->ShowChatBubble(From(PlayerType::Player, "a"));
    chat->ShowChatBubble(From(PlayerType::Player, "b"));
    // The hide request throws the queue away with b in it, and c then goes into a new, empty one.
    // In the old queue c would have waited for both a and b.
    bus->Post(HideChatMessage(PlayerType::Player));
    chat->ShowChatBubble(From(PlayerType::Player, "c"));
    EXPECT_EQ(playerChat.Reads(), "c") << "the fresh queue does not wait for the bubble on screen";
    Seconds(3.0 + kCrossfade + 2 * kFrame);
    EXPECT_EQ(playerChat.Reads(), "");
    Seconds(4.0);
    EXPECT_EQ(playerChat.Reads(), "") << "b was dropped";
}

TEST_F(BubbleTest, DestroyingTheControllerHidesItsBubbleAndStopsItsQueueAndSubscriptions) {
    chat->ShowChatBubble(From(PlayerType::Opponent, "a"));
    chat->ShowChatBubble(From(PlayerType::Opponent, "b"));
    chat->GetObject().Destroy();
    pump.Frames(2);  // the object goes at the end of a frame, the cancelled wait resumes in the next update
    EXPECT_FALSE(opponentChat.Shown()) << "hidden without waiting out its time";
    // Enough for a and b in full, about 6.25 seconds with crossfades, so a queue that outlived its
    // controller would have shown b by now.
    Seconds(8.0);
    EXPECT_EQ(opponentChat.Reads(), "");
    EXPECT_EQ(opponentChat.text->GetText(), "a");

    communicator->OnOpponentChatMessage().Raise(From(PlayerType::Opponent, "late"));
    hint->ShowHint(From(PlayerType::Player, "still works"));  // posts HideChatMessage to nobody
    // A count of zero shows that the destroyed controller gave up its subscription and does not
    // merely ignore the event.
    EXPECT_EQ(communicator->OnOpponentChatMessage().HandlerCount(), 0u);
    EXPECT_EQ(playerHint.Reads(), "still works");
}

TEST_F(BubbleTest, AControllerInjectedAfterItsCreationStillListens) {
    BubbleRig lateBubble{"LateChat", PlayerType::Opponent};
    auto& object = eng::SceneObject::Create("LateChatBubbles");
    // The object is active, so the controller is created here, before it has a bus, communicator
    // or settings.
    auto& late = object.AddComponent<ChatBubbleController>();
    late.AddBubble(*lateBubble.bubble);  // too late for this one: sides are taken when it is created
    eng::Container container;
    // Bus and communicator are bound under their interfaces, the casts giving each pointer its
    // bound type.
    container.Bind<IEventBus>().FromInstance(std::static_pointer_cast<IEventBus>(bus));
    container.Bind<IGameplayCommunicator>().FromInstance(std::static_pointer_cast<IGameplayCommunicator>(communicator));
    container.Bind<SettingsSaveFile>().FromInstance(settings);
    container.Inject(late);

    // One handler belongs to the fixture's own controller and one to the late one. Injecting again
    // must not add a third, or each opponent message would be handled twice.
    EXPECT_EQ(communicator->OnOpponentChatMessage().HandlerCount(), 2u);
    container.Inject(late);
    EXPECT_EQ(communicator->OnOpponentChatMessage().HandlerCount(), 2u) << "subscribed once";
    late.GetObject().Destroy();
    pump.Frame();
    EXPECT_EQ(communicator->OnOpponentChatMessage().HandlerCount(), 1u);
}

}  // namespace
}  // namespace carrom::chattest
