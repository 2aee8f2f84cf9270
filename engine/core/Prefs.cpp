/*
 * Keeps preferences as one JSON object in memory and mirrors it to a file. The constructor loads
 * the file once, and from then on reads are answered from memory. SetString and DeleteKey edit a
 * copy of the object and pass it to Commit, which writes the file before adopting the copy.
 */
#include "engine/core/Prefs.h"

#include <optional>
#include <stdexcept>

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Folders.h"
#include "engine/core/RegularFile.h"
#include "engine/json/JsonRead.h"
#include "engine/log/Log.h"

namespace eng {

Prefs::Prefs(Engine& engine) : Prefs(engine.Service<Folders>().PersistentDir() / FileName) {}

Prefs::Prefs(std::filesystem::path file) : _file(std::move(file)) {
    Load();
}

Prefs& Prefs::Current() {
    return Engine::Current().Service<Prefs>();
}

void Prefs::Load() {
    // A temporary file left by a crash is never read: the last complete file is the truth.
    try {
        std::optional<std::string> contents = RegularFile::Read(_file, FileCap::Prefs);
        if (!contents) return;
        if (contents->starts_with("\xEF\xBB\xBF")) contents->erase(0, 3);
        // An empty file, or one holding just a byte order mark, counts as no preferences and is
        // not set aside.
        if (contents->empty()) return;
        auto parsed = ReadJson(*contents);
        if (!parsed.is_object()) throw std::runtime_error("not a JSON object");
        // Assigned last, so a throw above leaves the empty object in place.
        _values = std::move(parsed);
    } catch (const std::exception& e) {
        // Kept aside, not replaced: the next change would otherwise destroy every other key with it.
        auto kept = RegularFile::KeepAside(_file);
        EngineLog::Warning("Stored preferences " + _file.string() + " are unreadable and start empty (" + e.what() +
                           "); " + (kept ? "kept as " + kept->string() : std::string("they could not be moved aside")));
    }
}

bool Prefs::HasKey(std::string_view key) const {
    return _values.contains(key);
}

std::string Prefs::GetString(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return "";
    // A value that is not a string comes back as its JSON text: a stored number 5 reads as "5".
    return it->is_string() ? it->get<std::string>() : it->dump();
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    auto it = _values.find(key);
    // An equal string skips the disk write; a stored number 5 is still replaced by the string "5".
    if (it != _values.end() && it->is_string() && it->get_ref<const std::string&>() == value) return;
    auto next = _values;
    next[std::string(key)] = std::string(value);
    Commit(std::move(next));
}

void Prefs::DeleteKey(std::string_view key) {
    if (!_values.contains(key)) return;
    auto next = _values;
    next.erase(std::string(key));
    Commit(std::move(next));
}

void Prefs::DeleteAll() {
    Commit(nlohmann::ordered_json::object());
}

void Prefs::Save() {
    Commit(_values);
}

void Prefs::Commit(nlohmann::ordered_json next) {
    // Written first, kept after: a failed write leaves memory agreeing with the disk.
    std::string text = next.dump(2);
    // By now dump has thrown on text that is not UTF-8, so such text never reaches the disk.
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path());
    AtomicFile::Write(_file, text);
    _values = std::move(next);
}

}  // namespace eng
