#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RegularFile.h"
#include "engine/json/PlainJson.h"
#include "foundation/save/storage/IStorage.h"
#include "foundation/save/storage/LocalStorage.h"
#include "foundation/security/StringEncryptor.h"

namespace carrom {

// Save files on the current store: the data object's plain JSON, enciphered with the device key, as
// one line of text.
class FileIOHelper {
public:
    template <eng::HasJsonFields T>
    static void Save(std::string_view fileName, const T& file) {
        Save(fileName, std::string_view(eng::PlainJson::ToJson(file)));
    }
    static void Save(std::string_view fileName, std::string_view jsonString);

    // False when there is no such file (the object is untouched). A file that cannot be deciphered or
    // parsed leaves the object as it was, and is first moved aside (see KeepUnreadable) so that the next
    // save does not destroy the only copy; so is something that is no save at all (a folder, a FIFO, a
    // file far too large). A file that deciphers but does not parse throws afterwards.
    template <eng::HasJsonFields T>
    static bool Load(std::string_view fileName, T& file) {
        auto storage = LocalStorage::Current();
        if (!storage->Exists(fileName)) return false;
        std::string stored;
        try {
            stored = storage->Read(fileName);
        } catch (const eng::UnusableFile& e) {
            KeepUnusable(*storage, fileName, e);
            return true;
        }
        std::optional<std::string> json = StringEncryptor::TryDecrypt(stored);
        if (!json) {
            KeepUnreadable(*storage, fileName, stored);
            return true;
        }
        try {
            // Overlays only a document that fits completely; otherwise the object stays as it was.
            eng::PlainJson::FromJsonOverwrite(file, *json);
        } catch (...) {
            KeepUnreadable(*storage, fileName, stored);
            throw;
        }
        return true;
    }

    // A deep copy of the serialised fields.
    template <class T>
    static T Clone(const T& file) {
        T copy{};
        eng::PlainJson::FromJsonOverwrite(copy, eng::PlainJson::ToJson(file));
        return copy;
    }

    static std::string LoadEncryptedText(std::string_view fileName);
    static std::string LoadDecryptedText(std::string_view fileName);

    static std::vector<uint8_t> StringToBytes(std::string_view text);
    static std::string BytesToString(const std::vector<uint8_t>& bytes);

    // Keeps an unreadable save under "<name>.unreadable-<UTC yyyyMMdd-HHmmss>" (with "-2", "-3" ... if
    // taken) and removes it from its own name, with a warning in the log. Returns the name it was kept
    // under, or nothing when it could not be kept (then the file stays where it was).
    static std::optional<std::string> KeepUnreadable(IStorage& storage, std::string_view fileName,
                                                     std::string_view stored);
    // The same for what cannot even be read as a save: it is moved aside whole, as it stands.
    static std::optional<std::string> KeepUnusable(IStorage& storage, std::string_view fileName,
                                                   const std::exception& why);
    static constexpr std::string_view UnreadableMark = ".unreadable-";
};

}  // namespace carrom
