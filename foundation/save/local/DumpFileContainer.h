#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "foundation/save/local/DumpFile.h"

namespace carrom {

// Every listed save file in one container that can move to another device: the files keep their
// writer's device key, which travels with them; the whole container is enciphered with the standard key.
struct DumpFileContainer {
    std::string key;
    std::vector<DumpFile> files;

    // The first file of that name (ordinal comparison), or null.
    const DumpFile* operator[](std::string_view fileKey) const;

    std::string ToEncryptedString() const;
    // A text that fails to decipher gives an empty container; text that is not Base64 throws.
    static DumpFileContainer FromEncryptedString(std::string_view text);

    template <class V>
    void Fields(V& v) {
        v("key", key);
        v("files", files);
    }
};

}  // namespace carrom
