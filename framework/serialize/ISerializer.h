#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/json/JsonDoc.h"
#include "framework/serialize/JsonTextCodec.h"

namespace carrom {

// JSON text to objects and back, in the game's wire format (see JsonTextCodec): the format of every
// server body. Types take part through their Fields visitor.
class ISerializer {
public:
    virtual ~ISerializer() = default;

    // The object the text describes, built from its constructor values and then the text's members;
    // nothing for an empty text or the literal null. Malformed text, or a value that does not fit its
    // member, throws.
    template <class T>
    std::optional<T> Deserialize(std::string_view text) const {
        static_assert(std::is_default_constructible_v<T>, "deserialized types start from their constructor values");
        std::optional<T> result;
        DeserializeDocument(text, [&result](const eng::JsonDoc& document) {
            result.emplace();
            JsonTextCodec::Read(*result, document);
        });
        return result;
    }

    template <class T>
    std::string Serialize(const T& data) const {
        return SerializeDocument([&data] { return JsonTextCodec::Write(data); });
    }

protected:
    // Parses `text` and hands the document to `read`, unless the text is empty or the literal null.
    virtual void DeserializeDocument(std::string_view text,
                                     const std::function<void(const eng::JsonDoc&)>& read) const = 0;
    // The text of the document that `write` makes.
    virtual std::string SerializeDocument(const std::function<eng::JsonDoc()>& write) const = 0;
};

}  // namespace carrom
