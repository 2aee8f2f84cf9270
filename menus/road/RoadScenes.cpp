/*
 * Gathers the registrations for the whole road, so that start-up code and scene builds need one
 * call each. Scenes are registered once with the engine, while the templates are guarded by
 * look-ups and can be asked for at each scene build.
 */
#include "menus/road/RoadScenes.h"

#include "chests/luckyshot/LuckyShotScene.h"
#include "engine/assets/AssetCatalog.h"
#include "match/scene/MatchScene.h"
#include "menus/popups/GamePopups.h"
#include "menus/road/RoadKit.h"
#include "menus/tutorial/TutorialScene.h"
#include "season/ui/SeasonPopups.h"
#include "server/hub/Connector.h"
#include "store/purchase/ConversionPopup.h"

namespace carrom {

void RegisterRoadScenes(eng::Engine& engine) {
    MainMenuScene::Register(engine);
    PreGameSceneRoot::Register(engine);
    MatchScene::Register(engine);
    WinSceneRoot::Register(engine);
    TutorialScene::Register(engine);
    luckyshot::LuckyShotScene::Register(engine);
    // The hub test screen; nothing in the game goes there.
    sample::Connector::Register(engine);
}

void RegisterRoadTemplates() {
    road_kit::RegisterTemplates();
    auto& catalog = eng::AssetCatalog::Current();
    if (!catalog.HasTemplate(ConversionPopup::Key())) ConversionPopup::RegisterTemplate(catalog);
    // The mission notice stands for the season's whole set: if it is there, none of that set is
    // registered again.
    if (!catalog.HasTemplate(GamePopups::KeyOf("MissionNotificationPopup"))) SeasonPopups::RegisterTemplates(catalog);
}

}  // namespace carrom
