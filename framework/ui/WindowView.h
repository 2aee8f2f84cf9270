#pragma once
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reactive/Event.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"
#include "framework/animations/AnimationElement.h"
#include "framework/core/UIActor.h"
#include "framework/ui/IWindowView.h"

namespace carrom {

// A dialog: shows and hides itself with optional animations, keeps its buttons switched off while it
// animates, and lets others await its closing. Its close buttons ask it to close (OnCloseClick); who
// listens decides what closing means.
class WindowView : public UIActor, public IWindowView {
public:
    // Raised when the window is asked to close.
    eng::Event<>& OnCloseClick() { return _onCloseClick; }

    // Values a builder sets. Buttons added after the window came alive are wired at once.
    void AddCloseButton(eng::Button& button);
    void AddButton(eng::Button& button);
    void SetShowAnimation(AnimationElement* animation) { _showAnimation = animation; }
    void SetHideAnimation(AnimationElement* animation) { _hideAnimation = animation; }

    // Re-parents as any actor, then puts the window at its parent's origin, filling the parent.
    void SetParent(eng::Transform* parent, bool worldPositionStays) override;

    // Buttons off, the show animation, buttons on.
    eng::Task<> ShowAsync() override;
    // Buttons off, the hide animation, then the waiters of the close resume (inside this call). The
    // window stays switched off until it is shown again.
    eng::Task<> CloseAsync() override;
    // Every waiter of one close shares one task; a token given while the close is already awaited is
    // not applied. The token ends only this wait, quietly; the window stays as it is.
    eng::Task<> WaitCloseAsync(eng::CancellationToken ct) override;
    // Switches every close button and every other button on or off.
    virtual void SetInteractable(bool value);
    void Close() override;

protected:
    // Subclasses that override these call them.
    void OnCreated() override;
    void OnDestroyed() override;

private:
    struct WiredButton {
        eng::Ref<eng::Button> button;
        eng::ListenerId listener = 0;
    };

    void Wire(WiredButton& closeButton);

    eng::Event<> _onCloseClick;
    std::vector<WiredButton> _closeButtons;
    std::vector<eng::Ref<eng::Button>> _buttons;
    eng::Ref<AnimationElement> _showAnimation;
    eng::Ref<AnimationElement> _hideAnimation;
    std::optional<eng::CompletionSource<>> _closeTask;
    bool _created = false;
};

}  // namespace carrom
