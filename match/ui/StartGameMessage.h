#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/ui/PopupContainer.h"
#include "framework/ui/PopupView.h"
#include "match/gameplay/IStartGameMessage.h"

namespace carrom {

// The message that opens a match: who begins, how the mode is won and the human side's piece. It plays
// its popup's animations through a container, so it never stands on the back-button stack.
class StartGameMessage final : public eng::Component, public IStartGameMessage {
public:
    static constexpr float FadeSeconds = 0.3f;

    // The message, inactive, stretched over `parent`.
    static StartGameMessage& Build(eng::SceneObject& parent, const std::string& name);

    void SetContainer(PopupContainer* container) { _container = container; }
    void SetPuckIconRoot(eng::SceneObject* root) { _puckIconRoot = root; }
    void SetPuckImage(eng::Image* image) { _puckImage = image; }
    void SetDescriptionLine(eng::SceneObject* line) { _descriptionLine = line; }
    PopupView<>* Popup() const { return _container ? _container->GetPopupView() : nullptr; }
    eng::SceneObject* PuckIconRoot() const { return _puckIconRoot.Get(); }
    eng::Image* PuckImage() const { return _puckImage.Get(); }

    void SetTitle(const std::string& title) override;
    // An empty description hides its line.
    void SetDescription(const std::string& description) override;
    void Setup(std::shared_ptr<eng::Sprite> puckSprite) override;
    eng::Task<> ShowAsync() override;
    eng::Task<> CloseAsync() override;

private:
    eng::Ref<PopupContainer> _container;
    eng::Ref<eng::SceneObject> _puckIconRoot;
    eng::Ref<eng::Image> _puckImage;
    eng::Ref<eng::SceneObject> _descriptionLine;
};

}  // namespace carrom
