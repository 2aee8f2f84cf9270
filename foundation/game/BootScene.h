#pragma once

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace carrom {

// The scene the game starts in until the menus exist: the game's name on the table's felt, and the
// win jingle when it starts.
class BootScene {
public:
    static constexpr const char* Name = "Boot";
    static constexpr const char* Title = "Carrom";
    static constexpr const char* JingleKey = "sounds/win.wav";

    // Registers the builder under Name.
    static void Register(eng::Engine& engine);
    static void Build(eng::Scene& scene);
};

}  // namespace carrom
