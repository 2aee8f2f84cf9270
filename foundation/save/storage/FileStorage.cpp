#include "foundation/save/storage/FileStorage.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/AtomicFile.h"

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
    return std::filesystem::is_regular_file(PathOf(file));
}

void FileStorage::Delete(std::string_view file) {
    std::filesystem::remove(PathOf(file));
}

void FileStorage::Write(std::string_view file, std::string_view value) {
    eng::AtomicFile::Write(PathOf(file), value);
}

std::string FileStorage::Read(std::string_view file) {
    std::filesystem::path path = PathOf(file);
    if (!std::filesystem::exists(path)) return "";
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::system_error(errno, std::generic_category(), "cannot open " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::system_error(EIO, std::generic_category(), "cannot read " + path.string());
    std::string contents = text.str();
    if (contents.starts_with("\xEF\xBB\xBF")) contents.erase(0, 3);
    return contents;
}

}  // namespace carrom
