#include "foundation/save/local/FileIOHelper.h"

#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/log/Log.h"

namespace carrom {
namespace {

std::string Stamp(eng::DateTime utc) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", utc.Year(), utc.Month(), utc.Day(), utc.Hour(),
                  utc.Minute(), utc.Second());
    return text;
}

}  // namespace

void FileIOHelper::Save(std::string_view fileName, std::string_view jsonString) {
    LocalStorage::Current()->Write(fileName, StringEncryptor::Encrypt(jsonString));
}

std::string FileIOHelper::LoadEncryptedText(std::string_view fileName) {
    auto storage = LocalStorage::Current();
    return storage->Exists(fileName) ? storage->Read(fileName) : "";
}

std::string FileIOHelper::LoadDecryptedText(std::string_view fileName) {
    auto storage = LocalStorage::Current();
    return storage->Exists(fileName) ? StringEncryptor::Decrypt(storage->Read(fileName)) : "";
}

std::vector<uint8_t> FileIOHelper::StringToBytes(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string FileIOHelper::BytesToString(const std::vector<uint8_t>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

std::optional<std::string> FileIOHelper::KeepUnreadable(IStorage& storage, std::string_view fileName,
                                                        std::string_view stored) {
    std::string name(fileName);
    try {
        std::string base = name + std::string(UnreadableMark) + Stamp(eng::Clock::UtcNow());
        std::string kept = base;
        for (int n = 2; storage.Exists(kept); ++n) kept = base + "-" + std::to_string(n);
        storage.Write(kept, stored);
        storage.Delete(name);
        eng::EngineLog::Warning("The save file \"" + name + "\" could not be read and loads as default data; " +
                                "it is kept as \"" + kept + "\"");
        return kept;
    } catch (const std::exception& e) {
        eng::EngineLog::Error("The unreadable save file \"" + name + "\" could not be kept aside: " + e.what());
        return std::nullopt;
    }
}

}  // namespace carrom
