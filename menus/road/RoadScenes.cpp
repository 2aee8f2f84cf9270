#include "menus/road/RoadScenes.h"

#include "match/scene/MatchScene.h"
#include "menus/tutorial/TutorialScene.h"

namespace carrom {

void RegisterRoadScenes(eng::Engine& engine) {
    MainMenuScene::Register(engine);
    PreGameSceneRoot::Register(engine);
    MatchScene::Register(engine);
    WinSceneRoot::Register(engine);
    TutorialScene::Register(engine);
}

}  // namespace carrom
