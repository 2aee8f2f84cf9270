/*
 * Resolves the data folder on first use and remembers it, so both public getters return the same
 * path.
 */
#include "engine/core/Folders.h"

#include <SDL.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace eng {

Folders::Folders(Engine& engine) : _configured(engine.Options().dataDir) {}

Folders::Folders(std::filesystem::path root) : _configured(std::move(root)) {}

std::filesystem::path Folders::DefaultRoot() {
    if (char* path = SDL_GetPrefPath("", "carrom")) {
        std::filesystem::path root(path);
        // SDL allocated the string, so it is freed once the path has copied it.
        SDL_free(path);
        return root;
    }
    // Without a home folder the game still runs; its data stays beside the working folder.
    EngineLog::Warning(std::string("No user data folder (") + SDL_GetError() + "); using ./carrom-data");
    return std::filesystem::current_path() / "carrom-data";
}

// A relative folder is resolved against the working directory of the first call; later changes of
// directory don't move it. If creation throws, nothing is stored and the next call tries again.
const std::filesystem::path& Folders::Root() {
    if (!_root) {
        std::filesystem::path root = _configured.empty() ? DefaultRoot() : std::filesystem::absolute(_configured);
        std::filesystem::create_directories(root);
        _root = root.lexically_normal();
    }
    return *_root;
}

const std::filesystem::path& Folders::FilesDir() {
    return Root();
}

const std::filesystem::path& Folders::PersistentDir() {
    return Root();
}

}  // namespace eng
