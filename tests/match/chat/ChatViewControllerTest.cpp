/*
 * Tests the chat panel from the open button to the message sent. The fixture joins a view, a
 * bubble controller with the player's bubble and the recording communicator, and supplies
 * templates from which the panel makes its buttons. A click on one of them should close the view,
 * show the choice in the player's bubble and hand it to the communicator. Every part is set before
 * the panel object is activated.
 */
#include "match/chat/ChatViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "match/chat/ChatBubbleController.h"
#include "match/chat/ChatView.h"
#include "tests/match/chat/ChatTestKit.h"

namespace carrom::chattest {
namespace {

class ChatPanelTest : public ::testing::Test {
protected:
    ChatPanelTest() {
        auto& viewObject = eng::SceneObject::Create("ChatView");
        view = &viewObject.AddComponent<ChatView>();
        view->SetEmojiContainer(&eng::SceneObject::Create("Emoji", &viewObject));
        view->SetTextContainer(&eng::SceneObject::Create("Texts", &viewObject));
        // The panel starts closed, so that the open button has something to show.
        viewObject.SetActive(false);

        auto& bubbles = eng::SceneObject::Create("ChatBubbles");
        // Inactive until its bubble and config are set, as the controller picks up its sides on
        // creation. The panel object below follows the same order.
        bubbles.SetActive(false);
        bubbleController = &bubbles.AddComponent<ChatBubbleController>();
        bubbleController->AddBubble(*playerBubble.bubble);
        bubbleController->SetChatConfig(config);
        bubbles.SetActive(true);

        openButton = &eng::SceneObject::Create("Open").AddComponent<eng::Button>();
        auto& object = eng::SceneObject::Create("ChatPanel");
        object.SetActive(false);
        controller = &object.AddComponent<ChatViewController>();
        controller->SetView(view);
        controller->SetOpenButton(openButton);
        controller->SetChatConfig(config);
        controller->SetChatBubbleController(bubbleController);
        controller->SetGameplayCommunicator(communicator);
        auto factory = [](const std::string& kind) {
            // The returned template outlives this call, so it keeps its own copy of the kind; a
            // reference would dangle by the time a button is made.
            return [kind](eng::SceneObject& parent) -> ChatButton& {
                auto& buttonObject = eng::SceneObject::Create(kind, &parent);
                buttonObject.AddComponent<eng::Button>();
                auto& button = buttonObject.AddComponent<ChatButton>();
                // Each button gets only the display its kind needs, an image or a text, and the
                // tests later look for exactly that component.
                if (kind == "emoji")
                    button.SetImage(&buttonObject.AddComponent<eng::Image>());
                else
                    button.SetTextMesh(&buttonObject.AddComponent<eng::Text>());
                return button;
            };
        };
        controller->SetEmojiButtonTemplate(factory("emoji"));
        controller->SetTextButtonTemplate(factory("text"));
        object.SetActive(true);
    }

    // Fires the click event directly and not through pointer input, so a button can be clicked
    // even while its panel is closed.
    static void Click(ChatButton& button) { button.GetObject().GetComponent<eng::Button>()->OnClick().Invoke(); }

    eng::Engine engine;
    eng::FramePump pump{engine, kFrame};
    // The sprites stand before the config because its initializer uses them.
    std::shared_ptr<eng::Sprite> winky = MakeSprite();
    std::shared_ptr<eng::Sprite> horns = MakeSprite();
    std::shared_ptr<ChatConfig> config = std::make_shared<ChatConfig>(
        std::vector<std::string>{"Good luck", "Hmm"},
        std::vector<EmojiSpriteConfig>{{EmojiType::Winky, winky}, {EmojiType::Horns, horns}});
    std::shared_ptr<FakeCommunicator> communicator = std::make_shared<FakeCommunicator>();
    BubbleRig playerBubble{"PlayerChat", PlayerType::Player};
    ChatView* view = nullptr;
    eng::Button* openButton = nullptr;
    ChatBubbleController* bubbleController = nullptr;
    ChatViewController* controller = nullptr;
};

TEST_F(ChatPanelTest, ThePanelHoldsAButtonPerEmojiAndLineInTheirAreasInOrder) {
    const auto& buttons = controller->Buttons();
    // Two emojis and two lines make four. Emojis come first, so the texts begin at index 2, and no
    // frame has to be pumped before the buttons exist.
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[0]->Data().emojiType, EmojiType::Winky);
    EXPECT_EQ(buttons[1]->Data().emojiType, EmojiType::Horns);
    EXPECT_EQ(buttons[2]->Data().text, "Good luck");
    EXPECT_EQ(buttons[3]->Data().text, "Hmm");
    EXPECT_EQ(buttons[1]->GetObject().GetComponent<eng::Image>()->GetSprite(), horns);
    EXPECT_EQ(buttons[3]->GetObject().GetComponent<eng::Text>()->GetText(), "Hmm");
    EXPECT_EQ(buttons[0]->GetObject().GetTransform().Parent(), &view->EmojiContainer()->GetTransform());
    EXPECT_EQ(buttons[2]->GetObject().GetTransform().Parent(), &view->TextContainer()->GetTransform());
}

TEST_F(ChatPanelTest, AChoiceClosesThePanelShowsInThePlayersBubbleAndIsSent) {
    openButton->OnClick().Invoke();
    // Opening is given a few frames to run before the view is checked.
    pump.Frames(3);
    EXPECT_TRUE(view->GetObject().ActiveSelf()) << "the open button shows the panel";

    Click(*controller->Buttons()[0]);
    // Making a choice closes the view with Cancel, so that result does not mean that nothing was
    // chosen.
    EXPECT_EQ(view->Result(), PopupResult::Cancel) << "closed";
    EXPECT_EQ(playerBubble.Reads(), "<picture>");
    EXPECT_EQ(playerBubble.image->GetSprite(), winky);
    ASSERT_EQ(communicator->sent.size(), 1u);
    EXPECT_EQ(communicator->sent[0].playerType, PlayerType::Player);
    EXPECT_EQ(communicator->sent[0].emojiType, EmojiType::Winky);

    // Sent at once, although the picture from the first click is still in the bubble: sending does
    // not wait for the bubble's queue.
    Click(*controller->Buttons()[2]);
    ASSERT_EQ(communicator->sent.size(), 2u);
    EXPECT_EQ(communicator->sent[1].text, "Good luck");
    EXPECT_EQ(communicator->sent[1].playerType, PlayerType::Player);
}

TEST_F(ChatPanelTest, ADestroyedPanelNoLongerListensToItsButtons) {
    // Taken before the controller goes, since its list cannot be used afterwards. The button
    // itself sits under the view, a separate object, and stays alive to be clicked.
    ChatButton& button = *controller->Buttons()[3];
    controller->GetObject().Destroy();
    // Destruction takes effect at the end of a frame, so without this one the panel would still be
    // listening.
    pump.Frame();
    Click(button);
    EXPECT_TRUE(communicator->sent.empty());
}

}  // namespace
}  // namespace carrom::chattest
