#pragma once
#include "framework/serialize/ISerializer.h"

namespace carrom {

// The one ISerializer: text indented by two spaces, one member a line. Errors of the JSON layer
// (malformed text, a value that does not fit its member, text that is not UTF-8) are written to the
// engine's error log and thrown on; other errors pass without the log. It keeps no state between calls.
class JsonTextSerializer final : public ISerializer {
public:
    static constexpr int Indentation = 2;

protected:
    void DeserializeDocument(std::string_view text,
                             const std::function<void(const eng::JsonDoc&)>& read) const override;
    std::string SerializeDocument(const std::function<eng::JsonDoc()>& write) const override;
};

}  // namespace carrom
