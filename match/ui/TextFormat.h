#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace carrom {

// Fills "{0}", "{1}"... of an editor-made format with the given values. A placeholder without a value
// and any malformed brace stay as they are: a typo in a text must never stop the match.
class TextFormat {
public:
    static std::string Apply(std::string_view format, const std::vector<std::string>& values);
};

}  // namespace carrom
