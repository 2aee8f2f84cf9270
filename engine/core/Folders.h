#pragma once
#include <filesystem>
#include <optional>

namespace eng {

class Engine;

// Where the game keeps its data: the files folder (saves) and the persistent folder (logs, stored
// preferences). Both are the user's data folder for the game unless EngineOptions::dataDir (the
// command line's --data-dir) names another one. Folders are created the first time they are asked for.
class Folders {
public:
    explicit Folders(Engine& engine);
    explicit Folders(std::filesystem::path root);

    const std::filesystem::path& FilesDir();
    const std::filesystem::path& PersistentDir();

    // The platform's per-user data folder for the game (SDL_GetPrefPath).
    static std::filesystem::path DefaultRoot();

private:
    const std::filesystem::path& Root();

    std::filesystem::path _configured;
    std::optional<std::filesystem::path> _root;
};

}  // namespace eng
