/*
 * Turns the stored transitions into click listeners on creation; a click starts a detached
 * coroutine that waits for the hide to end before the show begins.
 */
#include "menus/screens/ScreenControllerBase.h"

namespace carrom {

void ScreenControllerBase::OnCreated() {
    for (const auto& transition : _transitions) AddTransitionButton(transition.Button(), transition.Controller());
}

void ScreenControllerBase::OnDestroyed() {
    // Every listener goes, also those other code put on these buttons.
    for (const auto& transition : _transitions)
        if (auto* button = transition.Button()) button->OnClick().RemoveAllListeners();
}

void ScreenControllerBase::AddTransitionButton(eng::Button* button, ScreenControllerBase* screenController) {
    if (!button) return;
    // Both Refs are resolved at click time: a null self makes the click do nothing, a null target
    // still hides this screen.
    eng::Ref<ScreenControllerBase> self(this), target(screenController);
    button->OnClick().AddListener([self, target] {
        if (auto* controller = self.Get()) controller->TransitionTo(target.Get());
    });
}

void ScreenControllerBase::TransitionTo(ScreenControllerBase* screenController) {
    eng::Forget(
        TransitionAsync(eng::Ref<ScreenControllerBase>(this), eng::Ref<ScreenControllerBase>(screenController)));
}

// Static, with the Refs copied into the coroutine, so nothing touches this after a suspension; the
// target is looked up only once the hide is done.
eng::Task<> ScreenControllerBase::TransitionAsync(eng::Ref<ScreenControllerBase> from,
                                                  eng::Ref<ScreenControllerBase> to) {
    if (auto* origin = from.Get()) co_await origin->HideAsync();
    if (auto* target = to.Get()) co_await target->ShowAsync();
}

}  // namespace carrom
