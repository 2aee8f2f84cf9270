/*
 * Handles the save files as a group: loading, resetting, moving between stores, packing into a
 * dump and restoring from one. It keeps two lists, the models that load and save themselves and
 * the file names used for dumps and migration, and does not check one against the other. Dumps are
 * built from stored text, and a restore writes only to storage, so the models must be loaded again
 * to see it.
 */
#include "foundation/save/local/UserFilesConfig.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/log/Log.h"
#include "foundation/save/local/FileIOHelper.h"
#include "foundation/save/storage/FileStorage.h"
#include "foundation/save/storage/LocalStorage.h"
#include "foundation/security/StringEncryptor.h"

namespace carrom {

UserFilesConfig::UserFilesConfig(std::vector<std::shared_ptr<UserFileBase>> fileModels,
                                 std::vector<std::string> fileNames)
    : _fileModels(std::move(fileModels)), _fileNames(std::move(fileNames)) {}

void UserFilesConfig::LoadFiles() {
    for (auto& file : _fileModels) file->Load();
}

void UserFilesConfig::Clear() {
    for (auto& file : _fileModels) {
        // For a UserFile, Reset puts back default data and deletes the file; Save then writes
        // those defaults, so a file exists again.
        file->Reset();
        file->Save();
    }
}

void UserFilesConfig::Clear(const std::vector<std::string>& files,
                            const std::function<void(const std::string&)>& action) {
    for (const auto& file : files) action(file);
}

void UserFilesConfig::Migrate(StorageType source, StorageType target) {
    std::string direction = std::string(StorageTypeName(source)) + "->" + std::string(StorageTypeName(target));
    eng::EngineLog::Message("Check migration " + direction);
    if (LocalStorage::AreStorageEqual(source, target)) return;
    eng::EngineLog::Message("Prepare migration " + direction);
    LocalStorage::Migrate(source, target, _fileNames);
}

DumpFileContainer UserFilesConfig::CreateDumpContainer() const {
    DumpFileContainer container;
    container.key = StringEncryptor::Key();
    // A file that is missing or unusable still gets an entry, with an empty text that a restore
    // skips.
    for (const auto& name : _fileNames) container.files.push_back({name, FileIOHelper::LoadEncryptedText(name)});
    return container;
}

std::string UserFilesConfig::GetDataAsEncryptedJson() const {
    return CreateDumpContainer().ToEncryptedString();
}

DumpFileAttachment UserFilesConfig::CreateDumpAttachment() const {
    return {CreateDumpFileName(), FileIOHelper::StringToBytes(GetDataAsEncryptedJson())};
}

std::string UserFilesConfig::CreateDumpFileName() const {
    eng::DateTime now = eng::Clock::LocalNow();
    char text[96];
    std::snprintf(text, sizeof text, "%d.%02d.%02d.%02d-%02d-%02d.dump", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    return text;
}

bool UserFilesConfig::IsKnownFileName(std::string_view fileName) const {
    // The name comes from the dump and ends up as a storage name, so it must be a plain file name
    // and also one of the listed ones.
    return FileStorage::IsPlainFileName(fileName) && fileName.find("..") == std::string_view::npos &&
           std::find(_fileNames.begin(), _fileNames.end(), fileName) != _fileNames.end();
}

void UserFilesConfig::SetDataByEncryptedJson(std::string_view encryptedJson) {
    DumpFileContainer container = DumpFileContainer::FromEncryptedString(encryptedJson);
    if (container.files.empty()) return;
    auto writerKey = StringEncryptor::ToAscii(container.key);
    // The key also serves as the vector and must be exactly 8 bytes; any other length ends the
    // restore before anything is written.
    if (writerKey.size() != 8) {
        eng::EngineLog::Error("The save dump carries no usable device key; nothing is restored");
        return;
    }
    // Read everything first: a dump that turns out bad half-way must not leave half a restore behind.
    std::vector<std::pair<std::string, std::string>> restored;
    for (const auto& file : container.files) {
        if (file.key.empty() || file.value.empty()) continue;
        if (!IsKnownFileName(file.key)) {
            eng::EngineLog::Warning("The save dump holds \"" + file.key + "\", which is no save file; it is skipped");
            continue;
        }
        try {
            std::optional<std::string> plain = StringEncryptor::TryDecrypt(file.value, writerKey, writerKey);
            if (!plain || plain->empty()) continue;  // logged by the cipher; this device's copy stays
            // Saves are read back with this device's key, so the text is enciphered anew; the
            // dump's own text is under the writer's key.
            restored.emplace_back(file.key, StringEncryptor::Encrypt(*plain));
        } catch (const std::exception& e) {
            // One bad file is logged and left out; the loop goes on with the rest.
            eng::EngineLog::Exception(e);
        }
    }
    auto storage = LocalStorage::Current();
    // If the dump names a file twice, both texts are written in dump order and the later one
    // stays.
    for (const auto& [name, text] : restored) storage->Write(name, text);
}

}  // namespace carrom
