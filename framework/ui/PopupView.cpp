/*
 * Takes a popup through show, result and close. ShowAsync activates the object, joins the
 * back-button stack, plays the window's animation and then subscribes to the close event. Result
 * buttons and Close() store a result before raising that event, because the waiters read it after
 * the close. The event's handler starts CloseAsync, which leaves the stack and deactivates the
 * object.
 */
#include "framework/ui/PopupView.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "engine/tasks/Frames.h"
#include "framework/ui/AddBackButtonActorMessage.h"
#include "framework/ui/RemoveBackButtonActorMessage.h"

namespace carrom {

void PopupView<void>::Construct(eng::Resolver& resolver) {
    _eventBus = resolver.Get<IEventBus>();
}

void PopupView<void>::AddPopupButton(PopupButton& button) {
    _popupButtons.push_back({&button, {}});
    // Buttons added before creation are wired by OnCreated, later ones at once, so each is wired a
    // single time.
    if (_created) Wire(_popupButtons.back());
}

void PopupView<void>::Wire(WiredPopupButton& popupButton) {
    if (PopupButton* button = popupButton.button.Get())
        popupButton.subscription = button->OnClick().Subscribe([this](PopupResult result) { CloseWithResult(result); });
}

void PopupView<void>::OnCreated() {
    WindowView::OnCreated();
    _created = true;
    for (auto& popupButton : _popupButtons) Wire(popupButton);
}

void PopupView<void>::OnDestroyed() {
    WindowView::OnDestroyed();
    for (auto& popupButton : _popupButtons) popupButton.subscription.Dispose();
    _popupButtons.clear();
}

std::string PopupView<void>::TitleText() const {
    return _titleText ? _titleText->GetText() : std::string();
}

std::string PopupView<void>::DescriptionText() const {
    return _descriptionText ? _descriptionText->GetText() : std::string();
}

void PopupView<void>::SetText(const std::string& title) {
    if (_titleText) _titleText->SetText(title);
}

void PopupView<void>::SetText(const std::string& title, const std::string& description) {
    SetText(title);
    if (_descriptionText) _descriptionText->SetText(description);
}

void PopupView<void>::SetInteractable(bool value) {
    WindowView::SetInteractable(value);
    for (auto& popupButton : _popupButtons)
        if (PopupButton* button = popupButton.button.Get())
            if (eng::Button* control = button->Button()) control->SetInteractable(value);
}

void PopupView<void>::CloseWithResult(PopupResult result) {
    _result = result;
    OnCloseClick().Raise();
}

// A close through Close() posts this twice, there and again in CloseAsync, so receivers must
// accept a removal for an actor already gone.
void PopupView<void>::PostRemove() {
    if (_eventBus) _eventBus->Post(RemoveBackButtonActorMessage(*this));
}

void PopupView<void>::Close() {
    PostRemove();
    _result = PopupResult::Cancel;
    OnCloseClick().Raise();
}

void PopupView<void>::DoOnBackButton() {
    // The close handler is subscribed just after a show ends; earlier, Close() would leave the
    // stack without starting CloseAsync.
    if (isReady) Close();
}

eng::Task<> PopupView<void>::ShowAsync(eng::CancellationToken ct) {
    if (ct.IsCancellationRequested()) co_return;
    eng::Ref<PopupView> self(this);
    co_await eng::NextFrameAsync(eng::LifetimeOwner(self), ct);
    SetActive(true);
    // A reused popup still holds true from its last show. Clearing it before joining the stack
    // makes the back key wait for the animation.
    isReady = false;
    if (_eventBus) _eventBus->Post(AddBackButtonActorMessage(*this));
    co_await ShowAsync();
    if (!self) co_return;
    isReady = true;
    // One close per show: the handler leaves before the close runs, so a close requested again while
    // the hide animation plays starts nothing more.
    auto handler = std::make_shared<eng::Subscription>();
    *handler = OnCloseClick().Subscribe([this, handler] {
        // The subscription is shared because the lambda needs it before Subscribe has returned it.
        handler->Dispose();
        eng::Forget(CloseAsync());
    });
}

eng::Task<> PopupView<void>::CloseAsync() {
    eng::Ref<PopupView> self(this);
    co_await WindowView::CloseAsync();
    // The waiters of the close have resumed by now; they may have shown this popup again.
    if (!self) co_return;
    // Closes that bypass Close(), such as a result button's, leave the stack here.
    PostRemove();
    SetActive(false);
}

eng::Task<PopupResult> PopupView<void>::WaitResultAsync(eng::CancellationToken ct) {
    eng::Ref<PopupView> self(this);
    co_await WaitCloseAsync(std::move(ct));
    // When the token ends the wait, this is whatever was stored before; a popup destroyed
    // meanwhile gives None.
    co_return self ? self->_result : PopupResult::None;
}

}  // namespace carrom
