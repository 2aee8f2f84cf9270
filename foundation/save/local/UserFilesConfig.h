#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/save/local/DumpFileAttachment.h"
#include "foundation/save/local/DumpFileContainer.h"
#include "foundation/save/local/UserFileBase.h"
#include "foundation/save/storage/StorageType.h"

namespace carrom {

// The user files loaded at start-up, in order, and the file names that migration and dumps cover.
class UserFilesConfig {
public:
    UserFilesConfig(std::vector<std::shared_ptr<UserFileBase>> fileModels, std::vector<std::string> fileNames);

    const std::vector<std::shared_ptr<UserFileBase>>& FileModels() const { return _fileModels; }
    const std::vector<std::string>& FileNames() const { return _fileNames; }

    void LoadFiles();
    // Every file rewritten with constructor defaults; OnDataChanged fires once per file.
    void Clear();
    void Migrate(StorageType source, StorageType target);

    DumpFileContainer CreateDumpContainer() const;
    std::string GetDataAsEncryptedJson() const;
    DumpFileAttachment CreateDumpAttachment() const;
    // Local time: "yyyy.MM.dd.HH-mm-ss.dump".
    std::string CreateDumpFileName() const;

    // Restores a dump into the current store, re-enciphered with this device's key. Only entries named
    // in FileNames() that are plain file names are written; entries without a name or without content,
    // and entries that do not decipher, are skipped and leave this device's file as it was. Nothing is
    // written until every entry has been read. A text that fails to decipher restores nothing; text that
    // is not Base64 throws. The files in memory are not reloaded here.
    void SetDataByEncryptedJson(std::string_view encryptedJson);

    bool IsKnownFileName(std::string_view fileName) const;

private:
    void Clear(const std::vector<std::string>& files, const std::function<void(const std::string&)>& action);

    std::vector<std::shared_ptr<UserFileBase>> _fileModels;
    std::vector<std::string> _fileNames;
};

}  // namespace carrom
