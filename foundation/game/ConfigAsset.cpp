#include "foundation/game/ConfigAsset.h"

#include <SDL.h>

#include <fstream>
#include <sstream>

#include "engine/log/Log.h"

namespace carrom {

std::filesystem::path ConfigAsset::Folder() {
    std::filesystem::path base;
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    return base / "assets" / "config";
}

std::string ConfigAsset::ReadText(std::string_view fileName, const std::filesystem::path& folder) {
    std::filesystem::path file = folder / fileName;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        eng::EngineLog::Error("The configuration document " + file.string() + " could not be read");
        return "";
    }
    std::string contents = text.str();
    if (contents.starts_with("\xEF\xBB\xBF")) contents.erase(0, 3);
    return contents;
}

}  // namespace carrom
