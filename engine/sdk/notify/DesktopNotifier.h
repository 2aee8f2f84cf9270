#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace eng::sdk {

// Local notifications on the desktop: scheduled entries are kept in a file of the files folder, so they
// outlive the run; the game asks for the ones that are due while it runs and shows them itself.
class DesktopNotifier {
public:
    struct Entry {
        int id = 0;
        std::string title;
        std::string text;
        int64_t fireTime = 0;       // seconds since the epoch, UTC
        int64_t repeatSeconds = 0;  // 0: once
        bool shown = false;

        template <class V>
        void Fields(V& v) {
            v("id", id);
            v("title", title);
            v("text", text);
            v("fireTime", fireTime);
            v("repeatSeconds", repeatSeconds);
            v("shown", shown);
        }
    };

    static constexpr const char* FileName = "notifications.json";

    explicit DesktopNotifier(std::filesystem::path folder);

    // The new entry's id (from 1). A file that cannot be written keeps the entry for this run only.
    int Schedule(std::string title, std::string text, int64_t fireTime, int64_t repeatSeconds = 0);
    std::vector<Entry> Entries() const;
    // The entries due at `now`, each once: a one-shot entry is marked shown, a repeating one moves on to
    // its next time after `now`.
    std::vector<Entry> TakeDue(int64_t now);

private:
    void Write() const;

    std::filesystem::path _file;
    mutable std::mutex _mutex;
    std::vector<Entry> _entries;
};

}  // namespace eng::sdk
