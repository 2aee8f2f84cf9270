#include "framework/ui/WindowView.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "framework/extras/RectExtensions.h"

namespace carrom {

void WindowView::AddCloseButton(eng::Button& button) {
    _closeButtons.push_back({&button, 0});
    if (_created) Wire(_closeButtons.back());
}

void WindowView::AddButton(eng::Button& button) {
    _buttons.emplace_back(&button);
}

void WindowView::Wire(WiredButton& closeButton) {
    if (eng::Button* button = closeButton.button.Get())
        closeButton.listener = button->OnClick().AddListener([this] { Close(); });
}

void WindowView::OnCreated() {
    UIActor::OnCreated();
    _created = true;
    for (auto& closeButton : _closeButtons) Wire(closeButton);
}

void WindowView::OnDestroyed() {
    MonoActor::OnDestroyed();
    for (auto& closeButton : _closeButtons)
        if (eng::Button* button = closeButton.button.Get()) button->OnClick().RemoveListener(closeButton.listener);
    _closeButtons.clear();
}

void WindowView::SetParent(eng::Transform* parent, bool worldPositionStays) {
    UIActor::SetParent(parent, worldPositionStays);
    GetTransform().SetLocalPosition({0, 0, 0});
    RectExtensions::StretchToParentSize(UiRect());
}

eng::Task<> WindowView::ShowAsync() {
    eng::Ref<WindowView> self(this);
    SetInteractable(false);
    if (AnimationElement* animation = _showAnimation.Get()) {
        co_await animation->AnimateAsync();
        if (!self) co_return;
    }
    SetInteractable(true);
}

eng::Task<> WindowView::CloseAsync() {
    eng::Ref<WindowView> self(this);
    SetInteractable(false);
    if (AnimationElement* animation = _hideAnimation.Get()) {
        co_await animation->AnimateAsync();
        if (!self) co_return;
    }
    if (_closeTask) {
        // Dropped before it ends, so a waiter that resumes here and waits again gets a fresh close.
        eng::CompletionSource<> closeTask = std::move(*_closeTask);
        _closeTask.reset();
        closeTask.TrySetResult();
    }
}

namespace {

// Ends `wait` when the close comes. It holds the token's registration: when the window goes without a
// close, this relay is dropped with the close, the registration with it, and so the last hold on `wait`,
// whose waiters are then dropped too instead of being kept alive by the token for ever.
eng::Task<> RelayCloseAsync(eng::Task<> close, eng::CompletionSource<> wait,
                            eng::CancellationTokenRegistration registration) {
    co_await std::move(close);
    registration.Dispose();
    wait.TrySetResult();
}

}  // namespace

eng::Task<> WindowView::WaitCloseAsync(eng::CancellationToken ct) {
    if (_closeTask) return _closeTask->Task();
    _closeTask.emplace();
    if (!ct.CanBeCanceled()) return _closeTask->Task();
    // The quiet fast cancellation of TaskExtensions::WithFastCancellationSafe, made so that a window
    // destroyed before its close leaves nothing behind.
    eng::CompletionSource<> wait;
    eng::Task<> waitTask = wait.Task();
    auto registration = ct.Register([wait]() mutable { wait.TrySetResult(); });
    eng::Forget(RelayCloseAsync(_closeTask->Task(), std::move(wait), std::move(registration)));
    return waitTask;
}

void WindowView::SetInteractable(bool value) {
    for (auto& closeButton : _closeButtons)
        if (eng::Button* button = closeButton.button.Get()) button->SetInteractable(value);
    for (auto& ref : _buttons)
        if (eng::Button* button = ref.Get()) button->SetInteractable(value);
}

void WindowView::Close() {
    _onCloseClick.Raise();
}

}  // namespace carrom
