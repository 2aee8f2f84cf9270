#pragma once
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "framework/ui/PopupView.h"

namespace carrom {

class PopupController;

// The match's questions and notices: nothing of their own beyond the popup's texts and buttons.
class ExitMatchPopup final : public PopupView<> {};
class GameLeavePopup final : public PopupView<> {};
class GameLeaveOpponentPopup final : public PopupView<> {};

// The popups' pictures; any may be missing (the shapes are then drawn in flat colours).
struct MatchPopupArt {
    std::shared_ptr<eng::Sprite> panel;
    std::shared_ptr<eng::Sprite> button;
};

class MatchPopups {
public:
    // The texts of the three popups, as a designer would set them on their assets.
    struct Texts {
        std::string exitTitle = "Leave the match?";
        std::string exitDescription = "The entry fee is not returned.";
        std::string leaveTitle = "You were away too long";
        std::string leaveDescription = "The match has ended without you.";
        std::string opponentLeftTitle = "Your opponent left";
        std::string opponentLeftDescription = "The win is yours.";
        std::string yes = "Leave";
        std::string no = "Stay";
        std::string ok = "OK";

        template <class V>
        void Fields(V& v) {
            v("exitTitle", exitTitle);
            v("exitDescription", exitDescription);
            v("leaveTitle", leaveTitle);
            v("leaveDescription", leaveDescription);
            v("opponentLeftTitle", opponentLeftTitle);
            v("opponentLeftDescription", opponentLeftDescription);
            v("yes", yes);
            v("no", no);
            v("ok", ok);
        }
    };

    // Registers the templates (once per run) and lists them with the scene's popup controller.
    static void Register(PopupController& controller, const Texts& texts, const MatchPopupArt& art);
};

}  // namespace carrom
