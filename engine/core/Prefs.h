#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

class Engine;

// Stored preferences: texts under keys, kept as one JSON file that is replaced atomically at every
// change, so a change is on the disk when the call returns and a crash never leaves half a file. A file
// that cannot be read (malformed, too deeply nested, not a regular file) is kept aside as
// "Prefs.json.unreadable-<time>" and the preferences start empty.
class Prefs {
public:
    static constexpr std::string_view FileName = "Prefs.json";

    // The file "Prefs.json" in the engine's persistent folder.
    explicit Prefs(Engine& engine);
    explicit Prefs(std::filesystem::path file);

    static Prefs& Current();  // the current engine's

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key) const;  // "" when missing
    // Throws when the file cannot be written (or the text is not UTF-8); memory and disk then keep the
    // old value.
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes everything out again. Every change is written at once anyway; this is for callers that ask
    // for an explicit flush.
    void Save();

    const std::filesystem::path& File() const { return _file; }

private:
    void Load();
    void Commit(nlohmann::ordered_json next);

    std::filesystem::path _file;
    nlohmann::ordered_json _values = nlohmann::ordered_json::object();
};

}  // namespace eng
