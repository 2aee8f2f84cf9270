#pragma once

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace carrom {

// The tutorial: the match's own board, striker, slider, aiming and shot replay with the player's side
// alone, and the steps Welcome, Slider, Aim and Final over them.
class TutorialScene {
public:
    static void Register(eng::Engine& engine);
    static void Build(eng::Scene& scene);
};

}  // namespace carrom
