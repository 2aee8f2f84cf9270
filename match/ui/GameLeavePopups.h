#pragma once
#include "engine/core/Ref.h"
#include "framework/ui/PopupController.h"
#include "match/flow/IGameLeavePopups.h"

namespace carrom {

// The two notices of a match ended early, made by the scene's popup controller from its list.
class GameLeavePopups final : public IGameLeavePopups {
public:
    static constexpr const char* GameLeaveOpponentPopupClassName = "GameLeaveOpponentPopup";
    static constexpr const char* GameLeavePopupClassName = "GameLeavePopup";

    explicit GameLeavePopups(PopupController* popupController) : _popupController(popupController) {}

    eng::Task<> ShowGameLeaveOpponentPopupAsync(eng::CancellationToken ct) override;
    eng::Task<> ShowGameLeavePopupWithResultAsync() override;

private:
    eng::Ref<PopupController> _popupController;
};

}  // namespace carrom
