#pragma once

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace carrom {

// The match: the board with its pieces, the two sides with their strikers, the rule sets, the turn loop
// and the built-in opponent, composed by the scene's two installers.
class MatchScene {
public:
    static constexpr const char* Name = "Game";

    static void Register(eng::Engine& engine);
    static void Build(eng::Scene& scene);
};

}  // namespace carrom
