/*
 * Shared pieces for the chat tests: a bubble wired to a small two-state animator, a communicator
 * that records what is sent, and shortcuts for sprites and messages. A rig builds its scene
 * objects in its constructor and then answers what a player would see. Frame length and crossfade
 * are fixed here so that tests can work out exact frame counts.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/animations/BoolAnimator.h"
#include "framework/core/EventBus.h"
#include "match/chat/ChatBubble.h"
#include "match/communicator/IGameplayCommunicator.h"

namespace carrom::chattest {

// A binary fraction, so that times add up exactly.
constexpr double kFrame = 1.0 / 64;
// Exactly 8 frames of 1/64 second, the gap between one message hiding and the next appearing.
constexpr double kCrossfade = 0.125;

// A bubble's animator: "Hidden" (entry) and "Visible" switched by the bool "Visible".
inline std::shared_ptr<eng::AnimatorController> BubbleAnimatorController() {
    auto c = std::make_shared<eng::AnimatorController>();
    c->AddBool("Visible");
    c->AddState("Hidden");
    c->AddState("Visible");
    // The bool drives both directions, and each change takes one crossfade to play out.
    c->AddTransition("Hidden", "Visible").When("Visible", true).SetDuration(static_cast<float>(kCrossfade));
    c->AddTransition("Visible", "Hidden").When("Visible", false).SetDuration(static_cast<float>(kCrossfade));
    return c;
}

// One side's bubble with its picture and text displays.
struct BubbleRig {
    // These point at components owned by their scene objects, so they hold only as long as those
    // objects live.
    ChatBubble* bubble = nullptr;
    eng::Image* image = nullptr;
    eng::Text* text = nullptr;
    BoolAnimator* animator = nullptr;

    BubbleRig(const std::string& name, PlayerType side) {
        auto& object = eng::SceneObject::Create(name);
        auto& engineAnimator = object.AddComponent<eng::Animator>(BubbleAnimatorController());
        animator = &object.AddComponent<BoolAnimator>();
        animator->SetAnimator(&engineAnimator);
        // Picture and text sit on child objects of their own, so each can be switched on and off
        // without hiding the bubble or the other.
        image = &eng::SceneObject::Create(name + "Image", &object).AddComponent<eng::Image>();
        text = &eng::SceneObject::Create(name + "Text", &object).AddComponent<eng::Text>();
        bubble = &object.AddComponent<ChatBubble>();
        bubble->SetPlayerType(side);
        bubble->SetImage(image);
        bubble->SetTextMesh(text);
        bubble->SetAnimator(animator);
    }

    // Reads the bool asked for, not the animator's state, so it changes at once while the
    // crossfade is still running.
    bool Shown() const { return animator->BoolValue(); }
    bool ShowsImage() const { return image->GetObject().ActiveSelf(); }
    bool ShowsText() const { return text->GetObject().ActiveSelf(); }
    // What a player reads: the text, or "<picture>" while the picture shows; "" while hidden.
    std::string Reads() const {
        // Comes first because a hidden bubble keeps its old text, which would otherwise read as if
        // still shown.
        if (!Shown()) return "";
        return ShowsText() ? text->GetText() : "<picture>";
    }
};

class FakeCommunicator final : public IGameplayCommunicator {
public:
    // Outgoing messages in the order they were sent; nothing is passed on or echoed back to the
    // opponent event.
    std::vector<ChatData> sent;

    StrikerMoveEvent& OnOpponentStrikerMove() override { return _move; }
    TurnEvent& OnOpponentShot() override { return _shot; }
    ChatEvent& OnOpponentChatMessage() override { return _chat; }
    // Each notice has its own slot in one array, so raising one never reaches the handlers of
    // another.
    NoticeEvent& OnOpponentLeave() override { return _notice[0]; }
    NoticeEvent& OnGameFinished() override { return _notice[1]; }
    NoticeEvent& OnConnectionRestoring() override { return _notice[2]; }
    NoticeEvent& OnConnectionLost() override { return _notice[3]; }
    NoticeEvent& OnConnectionRestored() override { return _notice[4]; }
    void Connect() override {}
    void SendStrikerMove(const StrikerMoveData&) override {}
    void SendShot(const TurnData&) override {}
    void SendChatMessage(const ChatData& chatData) override { sent.push_back(chatData); }
    void Leave() override {}

private:
    StrikerMoveEvent _move;
    TurnEvent _shot;
    ChatEvent _chat;
    NoticeEvent _notice[5];
};

inline std::shared_ptr<eng::Sprite> MakeSprite() {
    // A tiny blank texture will do, since tests compare sprites by identity and not by content.
    return eng::Sprite::Create(eng::Texture::Blank(2, 2, "emoji"));
}

inline ChatData From(PlayerType sender, EmojiType emoji) {
    // The factory takes only the content, so the sender is filled in afterwards.
    ChatData data = ChatData::From(emoji);
    data.playerType = sender;
    return data;
}
inline ChatData From(PlayerType sender, std::string text) {
    ChatData data = ChatData::From(std::move(text));
    data.playerType = sender;
    return data;
}

}  // namespace carrom::chattest
