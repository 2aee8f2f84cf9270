#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/save/storage/IStorage.h"
#include "foundation/save/storage/IStorageFactory.h"
#include "foundation/save/storage/LocalStorage.h"

namespace carrom::testing {

// The save store of the running engine, watched: after each write it notes every file it has seen as it
// then stands. The k-th note is what a game killed right after its k-th save (the file renamed into
// place) leaves behind; Restore puts the store back to a note, for a start after that kill.
//
//   WritePoints points;           // over the engine's store from here on
//   points.Mark();                // the writes of the flow start here
//   ... the flow ...
//   points.Freeze();              // what the starts after the kills write is not noted
//   for (size_t k = 0; k < points.Count(); ++k) { points.Restore(k); ... start again and check ... }
class WritePoints {
public:
    using Files = std::map<std::string, std::optional<std::string>>;

    WritePoints() : _watched(std::make_shared<Watched>(LocalStorage::Current())) {
        Factory factory(_watched);
        LocalStorage::OverrideStorage(factory);
    }

    // Forgets the writes so far: the notes count from here, and note -1 is the store as it stands now.
    void Mark() {
        _watched->frozen = false;
        _watched->notes.clear();
        _watched->written.clear();
        _watched->before = _watched->Now();
    }
    // Ends the flow: later writes (the starts after each kill) are not noted.
    void Freeze() { _watched->frozen = true; }
    size_t Count() const { return _watched->notes.size(); }
    // The file each write of the flow wrote, in order.
    const std::vector<std::string>& Written() const { return _watched->written; }
    // The store as a kill right after write `k` leaves it; -1 for the store at Mark().
    void Restore(int k) {
        const Files& files = k < 0 ? _watched->before : _watched->notes.at(static_cast<size_t>(k));
        _watched->restoring = true;
        for (const auto& [name, text] : files) {
            if (text)
                _watched->inner->Write(name, *text);
            else
                _watched->inner->Delete(name);
        }
        _watched->restoring = false;
    }

private:
    struct Watched final : IStorage {
        explicit Watched(std::shared_ptr<IStorage> store) : inner(std::move(store)) {}
        bool Exists(std::string_view file) override {
            Seen(file);
            return inner->Exists(file);
        }
        void Delete(std::string_view file) override {
            Seen(file);
            inner->Delete(file);
            Note(file);
        }
        void Write(std::string_view file, std::string_view value) override {
            Seen(file);
            inner->Write(file, value);
            Note(file);
        }
        std::string Read(std::string_view file) override {
            Seen(file);
            return inner->Read(file);
        }
        // A file first met now has stood as it is since the mark: every note so far and the mark hold it.
        void Seen(std::string_view file) {
            const std::string name(file);
            if (!names.insert(name).second) return;
            const auto text = inner->Exists(name) ? std::optional<std::string>(inner->Read(name)) : std::nullopt;
            before[name] = text;
            for (auto& note : notes) note[name] = text;
        }
        void Note(std::string_view file) {
            if (restoring || frozen) return;
            written.emplace_back(file);
            notes.push_back(Now());
        }
        Files Now() {
            Files files;
            for (const auto& name : names)
                files[name] = inner->Exists(name) ? std::optional<std::string>(inner->Read(name)) : std::nullopt;
            return files;
        }

        std::shared_ptr<IStorage> inner;
        std::set<std::string> names;
        std::vector<Files> notes;
        std::vector<std::string> written;
        Files before;
        bool restoring = false;
        bool frozen = false;
    };
    struct Factory final : IStorageFactory {
        explicit Factory(std::shared_ptr<Watched> watched) : _watched(std::move(watched)) {}
        std::shared_ptr<IStorage> Create() const override { return _watched; }
        std::shared_ptr<Watched> _watched;
    };

    std::shared_ptr<Watched> _watched;
};

}  // namespace carrom::testing
