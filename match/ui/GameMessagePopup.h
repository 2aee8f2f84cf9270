#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/ui/PopupView.h"
#include "match/flow/IGameMessagePopup.h"

namespace carrom {

// The notice over the board that announces a foul or the winner; its decorative lines turn to the
// alert colour for a foul.
class GameMessagePopup final : public PopupView<>, public IGameMessagePopup {
public:
    static constexpr float FadeSeconds = 0.25f;

    // A fading popup, inactive, stretched over `parent`.
    static GameMessagePopup& Build(eng::SceneObject& parent, const std::string& name);

    void AddLine(eng::Image& line) { _lines.emplace_back(&line); }
    void SetDefaultLineColor(eng::Color color) { _defaultLineColor = color; }
    void SetAlertLineColor(eng::Color color) { _alertLineColor = color; }
    eng::Color DefaultLineColor() const { return _defaultLineColor; }
    eng::Color AlertLineColor() const { return _alertLineColor; }
    const std::vector<eng::Ref<eng::Image>>& Lines() const { return _lines; }

    void Setup(const std::string& title, bool isAlert);
    // The description's line shows only with a description.
    void Setup(const std::string& title, const std::string& description, bool isAlert);
    void Setup(const std::string& title, const std::string& description, GameMessageColor color) override;

    void SetActive(bool active) override { PopupView<>::SetActive(active); }
    // The window's own show and close: the turn loop activates the notice itself and keeps it off the
    // back-button stack.
    eng::Task<> ShowAsync() override { return WindowView::ShowAsync(); }
    eng::Task<> CloseAsync() override { return PopupView<>::CloseAsync(); }
    using PopupView<>::ShowAsync;

private:
    std::vector<eng::Ref<eng::Image>> _lines;
    eng::Color _defaultLineColor{1, 1, 1, 1};
    eng::Color _alertLineColor{0.9f, 0.2f, 0.2f, 1};
    eng::Ref<eng::Text> _description;
};

}  // namespace carrom
