#include "engine/sdk/notify/DesktopNotifier.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/AtomicFile.h"
#include "engine/json/PlainJson.h"
#include "engine/log/Log.h"

namespace eng::sdk {

namespace {

struct Document {
    std::vector<DesktopNotifier::Entry> entries;
    template <class V>
    void Fields(V& v) {
        v("entries", entries);
    }
};

}  // namespace

DesktopNotifier::DesktopNotifier(std::filesystem::path folder) : _file(std::move(folder) / FileName) {
    std::ifstream in(_file, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    try {
        Document document;
        PlainJson::FromJsonOverwrite(document, text.str());
        _entries = std::move(document.entries);
    } catch (const std::exception& e) {
        // A broken file loses the reminders, never the game.
        EngineLog::Warning(std::string("The scheduled notifications could not be read: ") + e.what());
    }
}

int DesktopNotifier::Schedule(std::string title, std::string text, int64_t fireTime, int64_t repeatSeconds) {
    std::lock_guard lock(_mutex);
    int id = 1;
    for (const auto& entry : _entries) id = std::max(id, entry.id + 1);
    _entries.push_back({id, std::move(title), std::move(text), fireTime, std::max<int64_t>(0, repeatSeconds), false});
    Write();
    return id;
}

std::vector<DesktopNotifier::Entry> DesktopNotifier::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

std::vector<DesktopNotifier::Entry> DesktopNotifier::TakeDue(int64_t now) {
    std::lock_guard lock(_mutex);
    std::vector<Entry> due;
    for (auto& entry : _entries) {
        if (entry.shown || entry.fireTime > now) continue;
        due.push_back(entry);
        if (entry.repeatSeconds > 0)
            entry.fireTime += ((now - entry.fireTime) / entry.repeatSeconds + 1) * entry.repeatSeconds;
        else
            entry.shown = true;
    }
    if (!due.empty()) Write();
    return due;
}

void DesktopNotifier::Write() const {
    Document document{_entries};
    // Replaced whole, so a game stopped mid-write keeps the old reminders rather than none.
    try {
        AtomicFile::Write(_file, PlainJson::ToJson(document, 2));
    } catch (const std::exception& e) {
        EngineLog::Warning("The scheduled notifications could not be written to " + _file.string() + ": " + e.what());
    }
}

}  // namespace eng::sdk
