#pragma once
#include <filesystem>

namespace eng {

// A font shipped in the assets folder, by its path: text renderers open it themselves.
struct FontFile {
    std::filesystem::path path;
};

}  // namespace eng
