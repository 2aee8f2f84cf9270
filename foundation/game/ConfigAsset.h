#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/PlainJson.h"
#include "engine/log/Log.h"

namespace carrom {

// The configuration documents that ship with the game, in assets/config/ beside the executable. They are
// read through the safe file layer: a damaged install (a FIFO, a device, a folder, a huge file in a
// document's place) is logged and reads as no document, never hanging or stopping the start.
class ConfigAsset {
public:
    static std::filesystem::path Folder();
    // The document's text; "" (with an error in the log) when it is missing or unreadable.
    static std::string ReadText(std::string_view fileName, const std::filesystem::path& folder = Folder());
    // The same, with nothing for a document that is missing or unreadable.
    static std::optional<std::string> TryReadText(std::string_view fileName,
                                                  const std::filesystem::path& folder = Folder());

    // Overlays the document on `data`. False, with an error in the log and `data` untouched, when the
    // document is missing, unreadable, malformed, too deep or of the wrong shape.
    template <eng::HasJsonFields T>
    static bool ReadInto(T& data, std::string_view fileName, const std::filesystem::path& folder = Folder()) {
        std::optional<std::string> text = TryReadText(fileName, folder);
        if (!text) return false;
        try {
            eng::PlainJson::FromJsonOverwrite(data, *text);
            return true;
        } catch (const std::exception& e) {
            eng::EngineLog::Error("The configuration document " + (folder / fileName).string() +
                                  " does not fit: " + e.what());
            return false;
        }
    }
};

}  // namespace carrom
