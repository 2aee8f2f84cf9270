#pragma once
#include <string>

#include "engine/json/PlainJson.h"
#include "foundation/security/StringEncryptor.h"

namespace carrom {

// One save file inside a dump: its name and its stored text, still under the writer's device key.
struct DumpFile {
    std::string key;
    std::string value;

    // A new object overlaid from the value deciphered with `decryptKey` (ASCII, key as vector).
    template <class TUserModel>
    TUserModel Decode(std::string_view decryptKey) const {
        TUserModel model{};
        auto bytes = StringEncryptor::ToAscii(decryptKey);
        eng::PlainJson::FromJsonOverwrite(model, StringEncryptor::Decrypt(value, bytes, bytes));
        return model;
    }

    template <class V>
    void Fields(V& v) {
        v("key", key);
        v("value", value);
    }
};

}  // namespace carrom
