/*
 * Turns absolute paths into "Assets/..." paths by swapping the catalogue's root folder for
 * "Assets".
 */
#include "framework/assets/AssetsHelper.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/SceneObject.h"

namespace carrom {

std::string AssetsHelper::GetAssetFileName(const eng::SceneObject& asset) {
    return asset.Name();
}

std::string AssetsHelper::DataPath() {
    return eng::AssetCatalog::Current().Root().generic_string();
}

std::string AssetsHelper::AbsolutePathToAssetPath(const std::string& absolutePath) {
    std::string dataPath = DataPath();
    // With a root of "C:/game/data", "C:/game/data/ui/a.png" becomes "Assets/ui/a.png".
    if (absolutePath.starts_with(dataPath)) return "Assets" + absolutePath.substr(dataPath.size());
    // The root uses forward slashes, so a path written with backslashes needs a second comparison;
    // one mixing both inside the root part matches neither.
    std::string backslashed = dataPath;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    if (absolutePath.starts_with(backslashed)) {
        std::string result = "Assets" + absolutePath.substr(backslashed.size());
        std::replace(result.begin(), result.end(), '\\', '/');
        return result;
    }
    return absolutePath;
}

std::string AssetsHelper::CombinePaths(std::initializer_list<std::string> paths) {
    std::filesystem::path combined;
    // An absolute part discards what was joined before it, so the root belongs first.
    for (const std::string& part : paths) combined /= part;
    return AbsolutePathToAssetPath(combined.generic_string());
}

}  // namespace carrom
