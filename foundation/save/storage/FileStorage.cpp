#include "foundation/save/storage/FileStorage.h"

#include <optional>
#include <stdexcept>

#include "engine/core/AtomicFile.h"
#include "engine/core/RegularFile.h"

namespace carrom {

FileStorage::FileStorage(std::shared_ptr<const IFolderSource> folderSource) : _folderSource(std::move(folderSource)) {
    if (!_folderSource) throw std::invalid_argument("a file store needs a folder source");
}

bool FileStorage::IsPlainFileName(std::string_view file) {
    return !file.empty() && file != "." && file != ".." &&
           file.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::filesystem::path FileStorage::PathOf(std::string_view file) const {
    if (!IsPlainFileName(file)) throw std::invalid_argument("not a plain file name: \"" + std::string(file) + "\"");
    return std::filesystem::path(_folderSource->GetPath()) / std::string(file);
}

bool FileStorage::Exists(std::string_view file) {
    // Anything at the name counts: a folder or a FIFO there is a save that cannot be read, to be set
    // aside, not a missing one that every later save would fail to replace.
    std::error_code error;
    return std::filesystem::symlink_status(PathOf(file), error).type() != std::filesystem::file_type::not_found;
}

void FileStorage::Delete(std::string_view file) {
    std::filesystem::remove(PathOf(file));
}

void FileStorage::Write(std::string_view file, std::string_view value) {
    eng::AtomicFile::Write(PathOf(file), value);
}

std::string FileStorage::Read(std::string_view file) {
    // Only a regular file is read: a FIFO planted under a save's name must not stall the start.
    std::optional<std::string> contents = eng::RegularFile::Read(PathOf(file), eng::FileCap::Save);
    if (!contents) return "";
    if (contents->starts_with("\xEF\xBB\xBF")) contents->erase(0, 3);
    return std::move(*contents);
}

void FileStorage::Move(std::string_view from, std::string_view to) {
    std::filesystem::rename(PathOf(from), PathOf(to));
}

}  // namespace carrom
