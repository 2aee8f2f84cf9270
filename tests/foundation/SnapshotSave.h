#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "foundation/game/UserSaveFile.h"

namespace carrom::testing {

// A player save that copies the whole data folder after each write of its file: each copy is the folder as a
// kill right after that save would leave it. The copies sit beside the folder, named after it.
class SnapshotSave final : public UserSaveFile {
public:
    explicit SnapshotSave(std::filesystem::path dir) : _dir(std::move(dir)) {}
    ~SnapshotSave() override {
        for (const auto& snapshot : snapshots) std::filesystem::remove_all(snapshot);
    }

protected:
    // After each write of the file: a save held back by a batch writes nothing yet and is not a moment.
    void AfterSave() override {
        UserSaveFile::AfterSave();
        std::filesystem::path snapshot = _dir.string() + ".kill" + std::to_string(snapshots.size());
        std::filesystem::remove_all(snapshot);
        std::filesystem::copy(_dir, snapshot, std::filesystem::copy_options::recursive);
        snapshots.push_back(std::move(snapshot));
    }

public:
    // Puts the folder back as it was at `snapshot`.
    static void Restore(const std::filesystem::path& snapshot, const std::filesystem::path& dir) {
        std::filesystem::remove_all(dir);
        std::filesystem::copy(snapshot, dir, std::filesystem::copy_options::recursive);
    }

    std::vector<std::filesystem::path> snapshots;

private:
    std::filesystem::path _dir;
};

}  // namespace carrom::testing
