#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/reactive/Subscription.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Text.h"
#include "framework/core/IEventBus.h"
#include "framework/ui/IBackButtonActor.h"
#include "framework/ui/PopupButton.h"
#include "framework/ui/PopupResult.h"
#include "framework/ui/WindowView.h"

namespace carrom {

// A popup: a window with a title, a description, result buttons and a stored result, on the
// back-button stack while it is shown. Popups are made once per scene by the popup controller and
// reused: showing activates the object, closing deactivates it.
//
// `PopupView<>` is the popup itself; `PopupView<TPopupData>` is the popup filled from a data object
// before it is shown:
//
//   class QuitPopup final : public carrom::PopupView<> {};
//   class RewardPopup final : public carrom::PopupView<RewardData> {
//       void Initialize(const RewardData& data) override { SetText("+" + std::to_string(data.coins)); }
//   };
//
// Closing: a result button stores its result; a close button, the back key or Close() stores Cancel
// and leaves the back-button stack at once; CloseAsync() by the owner keeps whatever was stored. The
// result is None when the popup is made and is never reset after that.
template <class TPopupData = void>
class PopupView;

template <>
class PopupView<void> : public WindowView, public IBackButtonActor, public eng::IInjectable {
public:
    using WindowView::ShowAsync;

    void Construct(eng::Resolver& resolver) override;
    const std::shared_ptr<IEventBus>& EventBus() const { return _eventBus; }

    // Values a builder sets.
    void SetTitleText(eng::Text* text) { _titleText = text; }
    void SetDescriptionText(eng::Text* text) { _descriptionText = text; }
    void AddPopupButton(PopupButton& button);

    // The texts shown, empty without their components.
    std::string TitleText() const;
    std::string DescriptionText() const;
    void SetText(const std::string& title);
    void SetText(const std::string& title, const std::string& description);

    // Close buttons, other buttons and the result buttons.
    void SetInteractable(bool value) override;
    void CloseWithResult(PopupResult result);
    // Leaves the back-button stack, stores Cancel and asks to close.
    void Close() override;
    eng::Task<> CloseAsync() override;
    // Closes the popup once it has finished showing; during the show animation it does nothing.
    void DoOnBackButton() override;
    // One frame later: active, on the back-button stack, the show animation with the buttons off, then
    // ready, with one close handler waiting for the next request to close. An already cancelled `ct`
    // shows nothing; one cancelled during the first frame ends the show with a cancellation.
    virtual eng::Task<> ShowAsync(eng::CancellationToken ct);
    // The stored result once the popup has closed, or at once when `ct` fires (the popup stays open).
    eng::Task<PopupResult> WaitResultAsync(eng::CancellationToken ct);

    PopupResult Result() const { return _result; }
    // From the end of a show animation until the next show begins.
    bool IsReady() const { return isReady; }

protected:
    // Subclasses that override these call them.
    void OnCreated() override;
    void OnDestroyed() override;

    bool isReady = false;

private:
    struct WiredPopupButton {
        eng::Ref<PopupButton> button;
        eng::Subscription subscription;
    };

    void Wire(WiredPopupButton& popupButton);
    void PostRemove();

    std::shared_ptr<IEventBus> _eventBus;
    eng::Ref<eng::Text> _titleText;
    eng::Ref<eng::Text> _descriptionText;
    std::vector<WiredPopupButton> _popupButtons;
    PopupResult _result = PopupResult::None;
    bool _created = false;
};

// A popup filled from `TPopupData` before it is shown (see PopupController).
template <class TPopupData>
class PopupView : public PopupView<void> {
public:
    virtual void Initialize(const TPopupData& data) = 0;
};

}  // namespace carrom
