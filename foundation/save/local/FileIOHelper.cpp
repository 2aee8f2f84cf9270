/*
 * Reads and writes enciphered save texts on the current store and sets damaged files aside. The
 * text loaders give an empty string for a missing or unusable file. The two Keep methods share one
 * naming scheme and catch standard exceptions, so a failure to set a file aside is logged and
 * reaches the caller as an empty result.
 */
#include "foundation/save/local/FileIOHelper.h"

#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/log/Log.h"

namespace carrom {
namespace {

// Zero padding keeps each part at a fixed width, so names sort by time: 7:08:09 ends as "070809".
std::string Stamp(eng::DateTime utc) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", utc.Year(), utc.Month(), utc.Day(), utc.Hour(),
                  utc.Minute(), utc.Second());
    return text;
}

// A name no file has yet: "<name>.unreadable-<UTC yyyyMMdd-HHmmss>", with "-2", "-3" ... if taken.
std::string AsideName(IStorage& storage, const std::string& name) {
    std::string base = name + std::string(FileIOHelper::UnreadableMark) + Stamp(eng::Clock::UtcNow());
    std::string kept = base;
    // The bare name counts as the first: with it and "-2" taken, n reaches 3 and the loop stops at
    // "-3".
    for (int n = 2; storage.Exists(kept); ++n) kept = base + "-" + std::to_string(n);
    return kept;
}

}  // namespace

void FileIOHelper::Save(std::string_view fileName, std::string_view jsonString) {
    LocalStorage::Current()->Write(fileName, StringEncryptor::Encrypt(jsonString));
}

std::string FileIOHelper::LoadEncryptedText(std::string_view fileName) {
    auto storage = LocalStorage::Current();
    try {
        return storage->Exists(fileName) ? storage->Read(fileName) : "";
    } catch (const eng::UnusableFile&) {
        return "";  // no save, as far as any copy of it goes
    }
}

std::string FileIOHelper::LoadDecryptedText(std::string_view fileName) {
    std::string stored = LoadEncryptedText(fileName);
    // Nothing stored gives an empty string without calling the cipher.
    return stored.empty() ? "" : StringEncryptor::Decrypt(stored);
}

std::vector<uint8_t> FileIOHelper::StringToBytes(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string FileIOHelper::BytesToString(const std::vector<uint8_t>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    // A UTF-8 byte order mark is three bytes long; left in, it would become part of the text.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

std::optional<std::string> FileIOHelper::KeepUnreadable(IStorage& storage, std::string_view fileName,
                                                        std::string_view stored) {
    std::string name(fileName);
    try {
        std::string kept = AsideName(storage, name);
        // The copy is written before the original is deleted, so if the write throws, the text is
        // still under its own name.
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

std::optional<std::string> FileIOHelper::KeepUnusable(IStorage& storage, std::string_view fileName,
                                                      const std::exception& why) {
    std::string name(fileName);
    try {
        std::string kept = AsideName(storage, name);
        // Moved rather than written anew, because there is no text in hand: reading it is what
        // failed.
        storage.Move(name, kept);
        eng::EngineLog::Warning("The save file \"" + name + "\" is no save the game can read (" + why.what() +
                                ") and loads as default data; it is kept as \"" + kept + "\"");
        return kept;
    } catch (const std::exception& e) {
        eng::EngineLog::Error("The unusable save file \"" + name + "\" could not be kept aside: " + e.what());
        return std::nullopt;
    }
}

}  // namespace carrom
