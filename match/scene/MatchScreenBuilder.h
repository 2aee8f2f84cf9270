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

// Where the screen's parts stand, in canvas units of the 1080 x 1920 reference screen from its centre.
// The board fills the middle (about 520 units up and down); the opponent's band is above it, the human
// side's below it, where the striker's slider runs right under the board.
struct MatchScreenLayout {
    eng::Vec2 opponentView{-390, 740};
    eng::Vec2 playerView{-390, -800};
    eng::Vec2 opponentScore{-150, 770};
    eng::Vec2 playerScore{-150, -770};
    eng::Vec2 opponentBubble{180, 740};
    eng::Vec2 playerBubble{180, -800};
    eng::Vec2 bubbleSize{420, 130};
    eng::Vec2 optionsButton{450, 860};
    eng::Vec2 chatButton{450, -800};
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
    // The sides' turn-time images, for the turn's countdown.
    std::vector<TimerImage*> turnTimers;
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
