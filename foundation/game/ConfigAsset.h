#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace carrom {

// The configuration documents that ship with the game, in assets/config/ beside the executable.
class ConfigAsset {
public:
    static std::filesystem::path Folder();
    // The document's text; "" (with an error in the log) when it is missing or unreadable.
    static std::string ReadText(std::string_view fileName, const std::filesystem::path& folder = Folder());
};

}  // namespace carrom
