#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "match/communicator/EmojiType.h"

namespace eng {
class Button;
class SceneObject;
}  // namespace eng

namespace carrom {

class AdBannerPanelAnimator;
class ChatBubbleController;
class ChatConfig;
class ChatViewController;
class ClassicScoreView;
class FreestyleScoreView;
class GameMessagePopup;
class HintBubbleController;
class OptionController;
class PlayerView;
class PopupController;
class StartGameMessage;
class TimerImage;
class TurnSecondsView;

// The pictures of the match screen; any may be missing (a shape is then drawn in flat colour).
struct MatchScreenArt {
    std::shared_ptr<eng::Sprite> panel;
    std::shared_ptr<eng::Sprite> button;
    std::shared_ptr<eng::Sprite> timerRing;
    std::shared_ptr<eng::Sprite> queen;
    std::shared_ptr<eng::Sprite> bubble;
    std::shared_ptr<eng::Sprite> optionsIcon;
    std::shared_ptr<eng::Sprite> chatIcon;
    std::function<std::shared_ptr<eng::Sprite>(EmojiType)> emoji;
};

// Where the screen's parts stand, in canvas units of the 1080 x 1920 reference screen. The board fills
// the middle (about 520 units up and down from the centre). The opponent's band hangs from the top edge
// and the human side's band stands on the bottom edge, under the striker's slider (whose knob reaches
// down to 307 units above the bottom); the parts of a band stand around its centre. When a banner shows
// (150 units high at the bottom) the human side's band rises just enough to clear it and still stays
// under the slider's knob.
struct MatchScreenLayout {
    eng::Vec2 bandSize{1080, 150};
    float opponentBandFromTop = 220;
    float playerBandFromBottom = 160;
    float playerBandOverBanner = 226;
    float avatarX = -440;
    eng::Vec2 namePlate{-225, 36};
    eng::Vec2 namePlateSize{250, 50};
    eng::Vec2 score{-240, -32};
    eng::Vec2 scoreBackingSize{230, 68};
    eng::Vec2 bubble{170, 0};
    eng::Vec2 bubbleSize{420, 140};
    // The options button in the top band, the chat button in the bottom one.
    eng::Vec2 optionsButton{450, 120};
    eng::Vec2 chatButton{450, 0};
    float roundButtonSize = 120;
};

// The parts made, for the scene's installers and tests.
struct MatchScreen {
    PlayerView* playerView = nullptr;
    PlayerView* opponentView = nullptr;
    ClassicScoreView* playerScore = nullptr;
    ClassicScoreView* opponentScore = nullptr;
    FreestyleScoreView* playerPoints = nullptr;
    FreestyleScoreView* opponentPoints = nullptr;
    StartGameMessage* startMessage = nullptr;
    GameMessagePopup* foulMessage = nullptr;
    GameMessagePopup* winMessage = nullptr;
    OptionController* options = nullptr;
    eng::Button* optionsButton = nullptr;
    HintBubbleController* hints = nullptr;
    ChatBubbleController* chatBubbles = nullptr;
    ChatViewController* chat = nullptr;
    eng::Button* chatButton = nullptr;
    PopupController* popups = nullptr;
    AdBannerPanelAnimator* banner = nullptr;
    // The sides' turn-time images and last seconds, for the turn's countdown.
    std::vector<TimerImage*> turnTimers;
    std::vector<TurnSecondsView*> turnSeconds;
    // The two bands, for tests and the banner's room.
    eng::SceneObject* opponentBand = nullptr;
    eng::SceneObject* playerBand = nullptr;
};

// Lays out the match screen on the canvas as the editor would: the two sides' panels with avatar,
// name, level, turn ring and score, the bubbles, the start, foul and win messages on their own panels,
// the options menu, the chat panel and the scene's popups.
class MatchScreenBuilder {
public:
    static MatchScreen Build(eng::SceneObject& canvas, const MatchScreenArt& art, std::shared_ptr<ChatConfig> chat,
                             const MatchScreenLayout& layout = {});
};

}  // namespace carrom
