#pragma once
#include <initializer_list>
#include <string>

namespace eng {
class SceneObject;
}

namespace carrom {

// Paths of the asset folder as the authoring tools write them ("Assets/..."), relative to the folder the
// game's assets are read from.
class AssetsHelper {
public:
    static std::string GetAssetFileName(const eng::SceneObject& asset);
    // "Assets" and the rest of the path when it lies in the assets folder (also written with
    // backslashes); otherwise the path unchanged.
    static std::string AbsolutePathToAssetPath(const std::string& absolutePath);
    static std::string CombinePaths(std::initializer_list<std::string> paths);

private:
    static std::string DataPath();
};

}  // namespace carrom
