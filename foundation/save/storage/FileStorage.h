#pragma once
#include <filesystem>
#include <memory>

#include "foundation/save/storage/IFolderSource.h"
#include "foundation/save/storage/IStorage.h"

namespace carrom {

// One file per key in the folder source's folder, UTF-8 without a byte-order mark (one is skipped when
// read). A write replaces the file atomically: a crash leaves the old file or the new one, never a torn
// mix. Keys are plain file names: anything that would reach outside the folder is refused. Input-output
// failures surface as exceptions. A key exists when anything stands at its name; only a regular file of
// at most eng::FileCap::Save bytes is read, anything else throws eng::UnusableFile.
class FileStorage final : public IStorage {
public:
    explicit FileStorage(std::shared_ptr<const IFolderSource> folderSource);

    bool Exists(std::string_view file) override;
    void Delete(std::string_view file) override;
    void Write(std::string_view file, std::string_view value) override;
    std::string Read(std::string_view file) override;
    // Renames whatever stands at the name, a folder or a link included (never what a link points at).
    void Move(std::string_view from, std::string_view to) override;

    std::filesystem::path PathOf(std::string_view file) const;
    // Non-empty, no path separators, not "." or "..", no NUL.
    static bool IsPlainFileName(std::string_view file);

private:
    std::shared_ptr<const IFolderSource> _folderSource;
};

}  // namespace carrom
