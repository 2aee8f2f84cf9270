/*
 * Keeps a list of reminders in memory and mirrors it to a JSON file. The constructor loads the
 * file, and Schedule and TakeDue change the list and write it out again in full. Nothing fires by
 * itself: the caller polls TakeDue with the current time. One mutex covers both the list and the
 * file, and Write relies on its callers to hold it.
 */
#include "engine/sdk/notify/DesktopNotifier.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/AtomicFile.h"
#include "engine/core/RegularFile.h"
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
    try {
        std::optional<std::string> text = RegularFile::Read(_file, FileCap::Notifications);
        // No file means no reminders yet, which is not an error.
        if (!text) return;
        // Parsed into a separate document, so a failure halfway leaves _entries empty and not
        // partly filled.
        Document document;
        PlainJson::FromJsonOverwrite(document, *text);
        _entries = std::move(document.entries);
    } catch (const std::exception& e) {
        // A broken file loses the reminders, never the game; it is kept aside, not written over.
        auto kept = RegularFile::KeepAside(_file);
        EngineLog::Warning(std::string("The scheduled notifications could not be read: ") + e.what() +
                           (kept ? "; kept as " + kept->string() : std::string()));
    }
}

int DesktopNotifier::Schedule(std::string title, std::string text, int64_t fireTime, int64_t repeatSeconds) {
    std::lock_guard lock(_mutex);
    int id = 1;
    // One above the highest id in the list: ids 1 and 4 give 5. An entry already at the largest
    // int is passed over, since adding 1 to it would overflow.
    for (const auto& entry : _entries)
        if (entry.id < std::numeric_limits<int>::max()) id = std::max(id, entry.id + 1);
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
        // Copied before the entry is changed, so the caller sees the time that came due and not
        // the next one.
        due.push_back(entry);
        if (entry.repeatSeconds > 0) {
            // Worked out wide: a stored time far in the past must not overflow on its way to the next one.
            __int128 behind = static_cast<__int128>(now) - entry.fireTime;
            // Whole periods are skipped, so several missed repeats yield one notification. With a
            // fire time of 100, a period of 60 and now at 250, 150 / 60 is 2, plus 1 is 3, and the
            // next time is 280. The added period keeps the result after now even when now falls
            // exactly on a repeat.
            __int128 next = entry.fireTime + (behind / entry.repeatSeconds + 1) * entry.repeatSeconds;
            entry.fireTime = next > std::numeric_limits<int64_t>::max() ? std::numeric_limits<int64_t>::max()
                                                                        : static_cast<int64_t>(next);
        } else
            entry.shown = true;
    }
    // Polling with nothing due leaves the file untouched.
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
