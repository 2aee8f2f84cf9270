/*
 * Finds and reads the shipped configuration documents; both readers go through TryReadText, so
 * failures are logged in one place.
 */
#include "foundation/game/ConfigAsset.h"

#include <SDL.h>

#include "engine/core/RegularFile.h"
#include "engine/log/Log.h"

namespace carrom {

std::filesystem::path ConfigAsset::Folder() {
    std::filesystem::path base;
    // SDL may return null, which leaves a path relative to the working directory. The caller owns
    // the string, so it is copied before being freed.
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    return base / "assets" / "config";
}

std::string ConfigAsset::ReadText(std::string_view fileName, const std::filesystem::path& folder) {
    return TryReadText(fileName, folder).value_or("");
}

std::optional<std::string> ConfigAsset::TryReadText(std::string_view fileName, const std::filesystem::path& folder) {
    std::filesystem::path file = folder / fileName;
    std::string why;
    std::optional<std::string> contents = eng::RegularFile::TryRead(file, eng::FileCap::Config, why);
    if (!contents) {
        eng::EngineLog::Error("The configuration document " + file.string() + " could not be read: " + why);
        return std::nullopt;
    }
    // Drops a leading UTF-8 byte order mark, so the JSON text starts at its first real character.
    if (contents->starts_with("\xEF\xBB\xBF")) contents->erase(0, 3);
    return contents;
}

}  // namespace carrom
