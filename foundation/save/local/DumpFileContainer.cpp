/*
 * Looks up files in a dump and turns the whole container into enciphered JSON text and back.
 */
#include "foundation/save/local/DumpFileContainer.h"

namespace carrom {

// The pointer leads into files, so it must not outlive the container or a change to that vector.
const DumpFile* DumpFileContainer::operator[](std::string_view fileKey) const {
    for (const auto& file : files)
        if (file.key == fileKey) return &file;
    return nullptr;
}

std::string DumpFileContainer::ToEncryptedString() const {
    return StringEncryptor::Encrypt(eng::PlainJson::ToJson(*this), StringEncryptor::ToAscii(StringEncryptor::StdKey()));
}

DumpFileContainer DumpFileContainer::FromEncryptedString(std::string_view text) {
    DumpFileContainer container;
    auto key = StringEncryptor::ToAscii(StringEncryptor::StdKey());
    eng::PlainJson::FromJsonOverwrite(container, StringEncryptor::Decrypt(text, key));
    return container;
}

}  // namespace carrom
