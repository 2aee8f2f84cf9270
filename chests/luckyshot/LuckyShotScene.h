#pragma once
#include "chests/luckyshot/LuckyShotController.h"
#include "engine/core/Ref.h"
#include "framework/scene/SceneRoot.h"

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace carrom::luckyshot {

// The lucky-shot mini-game: the match's board, striker and replay around one gold puck and a target.
class LuckyShotScene {
public:
    static constexpr const char* Name = "LuckyShot";

    static void Register(eng::Engine& engine);
    static void Build(eng::Scene& scene);
};

// Places the striker, then asks for the first shot; leaving the scene stops both.
class LuckyShotSceneRoot final : public SceneRoot {
public:
    void SetLuckyShotController(LuckyShotController* controller) { _luckyShotController = controller; }

protected:
    eng::Task<> StartAsync() override;

private:
    eng::Ref<LuckyShotController> _luckyShotController;
};

}  // namespace carrom::luckyshot
