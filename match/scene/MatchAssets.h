#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/json/PlainJson.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "foundation/game/ConfigAsset.h"
#include "framework/sound/AudioModel.h"
#include "match/gameplay/IItemDataProvider.h"
#include "match/table/PieceBuilder.h"

namespace eng {
class Scene;
class SceneObject;
}  // namespace eng

namespace carrom::match_assets {

// Half the view height in world units on a screen of the reference shape (9 by 16), and the least on
// any other.
constexpr float CameraSize = 7.4f;
// The view's width in design pixels (100 a world unit): the whole board (8 units with its frame) and a
// margin, the width that the reference shape shows at `CameraSize`.
constexpr int CameraWidthInPixels = 832;

// The board's camera and the screen's canvas of a match-like scene; gives the canvas.
eng::SceneObject& CameraAndCanvas(eng::Scene& scene);

// A picture of the match from assets/art/match; none (and a warning) when it cannot be read.
std::shared_ptr<eng::Sprite> LoadArt(const char* fileName);

// The match's sounds by recipe name (assets/sounds), each loaded once per scene and played on the
// effects channel; a sound that cannot be read is left out with a warning.
std::function<std::shared_ptr<const AudioModel>(const std::string&)> SoundLibrary();

// The faces of the pieces and the striker.
PieceArt LoadPieceArt();

// The project's item look-ups, asked at each use because the project may start after the scene is built;
// every striker at its first level in a project that binds none.
std::shared_ptr<const IItemDataProvider> ProjectItems();

// A configuration document over the defaults; a missing or broken document leaves the defaults.
template <class T>
T ReadConfig(const char* fileName) {
    T config;
    try {
        eng::PlainJson::FromJsonOverwrite(config, ConfigAsset::ReadText(fileName));
    } catch (const std::exception& e) {
        eng::EngineLog::Warning(std::string("The match keeps its built-in ") + fileName + ": " + e.what());
    }
    return config;
}

}  // namespace carrom::match_assets
