/*
 * Builds the first scene in code: a camera, a canvas with the title and a root object that plays
 * the jingle. Register gives the engine the builder; Build then sets up the root with the scene
 * name and, if the clip loads, the sound that BootSceneRoot plays when it starts.
 */
#include "foundation/game/BootScene.h"

#include <memory>

#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/game/BootSceneRoot.h"
#include "foundation/root/GameProject.h"

namespace carrom {
namespace {

constexpr eng::Color Felt{0.05f, 0.36f, 0.23f, 1};
constexpr eng::Color Ivory{0.98f, 0.94f, 0.84f, 1};

}  // namespace

void BootScene::Register(eng::Engine& engine) {
    engine.Scenes().Register(Name, &BootScene::Build);
}

void BootScene::Build(eng::Scene& scene) {
    auto& camera = eng::SceneObject::Create("Main Camera", scene).AddComponent<eng::Camera>();
    camera.SetBackgroundColor(Felt);

    auto& canvasObject = eng::SceneObject::Create("Canvas", scene);
    canvasObject.AddComponent<eng::Canvas>();
    auto& titleObject = eng::SceneObject::Create("Title", &canvasObject);
    auto& rect = eng::RectTransform::Of(titleObject);
    // The anchors span the parent's full width at half its height. A width delta of 0 therefore
    // keeps the parent's width, while 320 is the title's own height.
    rect.SetAnchors({0, 0.5f}, {1, 0.5f});
    rect.SetSizeDelta({0, 320});
    rect.SetAnchoredPosition({0, 120});
    auto& title = titleObject.AddComponent<eng::Text>();
    title.SetText(Title);
    title.SetFontSize(180);
    title.SetColor(Ivory);
    title.SetAlignment(eng::TextAlignment::Center);
    // The title is only decoration, so it takes no part in finding what a touch hits.
    title.SetRaycastTarget(false);

    auto& root = eng::SceneObject::Create("SceneRoot", scene).AddComponent<BootSceneRoot>();
    // The same name the builder is registered under.
    root.SetScene(Name);
    // Read on the spot: the jingle belongs to the scene's first frame. The clip stays with the model.
    if (auto clip = eng::AssetCatalog::Current().Load<eng::AudioClip>(JingleKey))
        root.SetJingle(std::make_shared<AudioModel>(clip->Asset(), std::string(GameProject::EffectsGroup)));
}

}  // namespace carrom
