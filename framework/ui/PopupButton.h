#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"
#include "framework/ui/PopupResult.h"

namespace carrom {

// A popup's result button: a click on the button on its object raises OnClick with the button's result.
class PopupButton final : public eng::Component {
public:
    PopupButton() = default;
    explicit PopupButton(PopupResult result) : _result(result) {}

    // Raising it with nobody listening is safe.
    eng::Event<PopupResult>& OnClick() { return _onClick; }
    PopupResult Result() const { return _result; }
    void SetResult(PopupResult result) { _result = result; }
    // The button on the same object, or null.
    eng::Button* Button();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    eng::Event<PopupResult> _onClick;
    PopupResult _result = PopupResult::None;
    eng::Ref<eng::Button> _button;
    eng::ListenerId _listener = 0;
};

}  // namespace carrom
