/*
 * Creates objects as roots through SceneObject, which fills the root list itself, and finds roots
 * by name, passing over those already waiting for destruction.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace eng {

Scene::Scene(std::string name) : _name(std::move(name)) {}
Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name) {
    return SceneObject::Create(std::move(name), *this);
}

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (auto& root : _roots)
        if (root->Name() == name && !root->IsDestroyPending()) return root.get();
    return nullptr;
}

}  // namespace eng
