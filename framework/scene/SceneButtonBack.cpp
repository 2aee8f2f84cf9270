/*
 * Announces this button on the event bus as a back-key actor when it is enabled and withdraws it
 * when disabled, each time after the base class's own step.
 */
#include "framework/scene/SceneButtonBack.h"

#include "engine/di/Resolver.h"
#include "framework/ui/AddBackButtonActorMessage.h"
#include "framework/ui/RemoveBackButtonActorMessage.h"

namespace carrom {

void SceneButtonBack::Construct(eng::Resolver& resolver) {
    SceneButton::Construct(resolver);
    _eventBus = resolver.Get<IEventBus>();
}

void SceneButtonBack::OnEnabled() {
    SceneButton::OnEnabled();
    if (_eventBus) _eventBus->Post(AddBackButtonActorMessage(*this));
}

void SceneButtonBack::OnDisabled() {
    SceneButton::OnDisabled();
    if (_eventBus) _eventBus->Post(RemoveBackButtonActorMessage(*this));
}

}  // namespace carrom
