#pragma once
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace carrom {

class SceneObjectExtensions {
public:
    // A template rather than a live object: it belongs to no loaded scene.
    static bool IsTemplateAsset(const eng::SceneObject& sceneObject) {
        const eng::Scene* scene = sceneObject.GetScene();
        return scene == nullptr || scene->Name().empty();
    }

    template <class T>
    static T& GetOrAddComponent(eng::SceneObject& sceneObject) {
        return sceneObject.GetOrAddComponent<T>();
    }
    template <class T>
    static T& GetOrAddComponent(const eng::Component& component) {
        return component.GetObject().GetOrAddComponent<T>();
    }
};

}  // namespace carrom
