/*
 * Supplies what a match-like scene needs from outside its own logic: camera and canvas, pictures,
 * sounds and item data. Pictures are read at once, sounds at their first request, and item data is
 * looked up again at each call. A picture or sound that cannot be read becomes a null pointer with
 * a warning in the log, so the scene is still built and users of these functions must accept null.
 */
#include "match/scene/MatchAssets.h"

#include <map>

#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/ProjectContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "match/gameplay/FirstLevelItems.h"
#include "match/ui/MatchPalette.h"
#include "menus/widgets/CameraSizeController.h"

namespace carrom::match_assets {

namespace {

// The project's mixer group for sound effects.
constexpr const char* EffectsGroup = "Effects";

class ProjectItemLookups final : public IItemDataProvider {
public:
    // Nothing is cached here: a project container that appears between two calls is used from the
    // second one on. With no project, or no provider bound in it, the first-level items answer
    // instead.
    StrikerParameters GetStrikerParams(const std::string& strikerSkin, const std::string& powerSkin) const override {
        auto* project = eng::Engine::Current().FindService<eng::ProjectContext>();
        if (auto items = project ? project->GetContainer().TryGet<IItemDataProvider>() : nullptr)
            return items->GetStrikerParams(strikerSkin, powerSkin);
        return FirstLevelItems().GetStrikerParams(strikerSkin, powerSkin);
    }
};

}  // namespace

eng::SceneObject& CameraAndCanvas(eng::Scene& scene) {
    auto& cameraObject = eng::SceneObject::Create("Main Camera", scene);
    cameraObject.SetTag(std::string(eng::Camera::MainCameraTag));
    auto& camera = cameraObject.AddComponent<eng::Camera>();
    camera.SetOrthographicSize(CameraSize);
    // The whole board across any window: its width fills a tall one, its height a wide one.
    auto& size = cameraObject.AddComponent<CameraSizeController>();
    size.SetScreenWidthInPixels(CameraWidthInPixels);
    // Twice the half height at 100 pixels a unit: 7.4 * 2 * 100 = 1480. With the width of 832 this
    // gives about 0.562, the 9 by 16 shape.
    size.SetScreenHeightInPixels(int(CameraSize * 2 * 100));
    camera.SetBackgroundColor(palette::Background);
    auto& canvas = eng::SceneObject::Create("Canvas", scene);
    canvas.AddComponent<eng::Canvas>();
    return canvas;
}

// A thrown error and an empty texture end the same way, in a warning and a null sprite.
std::shared_ptr<eng::Sprite> LoadArt(const char* fileName) {
    auto file = eng::Engine::Current().Service<eng::AssetCatalog>().Root() / "art" / "match" / fileName;
    try {
        if (auto texture = eng::Texture::FromFile(file)) return eng::Sprite::Create(texture);
    } catch (const std::exception& e) {
        eng::EngineLog::Warning(std::string("The match is drawn without ") + fileName + ": " + e.what());
        return nullptr;
    }
    eng::EngineLog::Warning(std::string("The match is drawn without ") + fileName);
    return nullptr;
}

std::function<std::shared_ptr<const AudioModel>(const std::string&)> SoundLibrary() {
    // The map is held by shared pointer, so copies of the returned function share one cache and a
    // sound is not loaded again for each copy.
    auto loaded = std::make_shared<std::map<std::string, std::shared_ptr<const AudioModel>>>();
    return [loaded](const std::string& name) -> std::shared_ptr<const AudioModel> {
        if (auto found = loaded->find(name); found != loaded->end()) return found->second;
        auto file = eng::Engine::Current().Service<eng::AssetCatalog>().Root() / "sounds" / (name + ".wav");
        std::shared_ptr<const AudioModel> model;
        try {
            if (auto clip = eng::AudioClip::Load(file))
                model = std::make_shared<AudioModel>(clip, std::string(EffectsGroup));
        } catch (const std::exception& e) {
            eng::EngineLog::Warning("The match plays without the sound " + name + ": " + e.what());
        }
        if (!model) eng::EngineLog::Warning("The match plays without the sound " + name);
        (*loaded)[name] = model;
        // A failed load is stored as null as well, so the next request for that name finds the
        // entry and does not touch the file again.
        return model;
    };
}

PieceArt LoadPieceArt() {
    auto white = LoadArt("white.svg"), black = LoadArt("black.svg"), queen = LoadArt("queen.svg");
    auto striker = LoadArt("striker.svg");
    PieceArt art;
    // The sprites are captured by value, so the function stays usable after this one returns, and
    // copies of it hand out the same four sprites.
    art.faceSprite = [=](PuckType type) -> std::shared_ptr<eng::Sprite> {
        switch (type) {
            case PuckType::White:
                return white;
            case PuckType::Black:
                return black;
            case PuckType::Queen:
                return queen;
            case PuckType::Striker:
                return striker;
            default:
                return nullptr;
        }
    };
    return art;
}

std::shared_ptr<const IItemDataProvider> ProjectItems() {
    return std::make_shared<ProjectItemLookups>();
}

}  // namespace carrom::match_assets
