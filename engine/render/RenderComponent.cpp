/*
 * Enabling a component requests the render system; the returned value goes unused.
 */
#include "engine/render/RenderComponent.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void RenderComponent::OnEnabled() {
    Engine::Current().Service<RenderSystem>();
}

}  // namespace eng
