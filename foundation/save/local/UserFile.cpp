/*
 * Finds a type's short name in one scan that remembers where the text after the last top-level
 * "::" begins.
 */
#include "foundation/save/local/UserFile.h"

namespace carrom {

std::string SimpleTypeName(const std::type_info& type) {
    std::string name = eng::TypeName(type);
    // Only the outermost name counts: "ns::Box<ns::Item>" is "Box<ns::Item>".
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':')
            start = i + 2;
    }
    // With no "::" outside angle brackets, start is still 0 and the whole name is returned.
    return name.substr(start);
}

}  // namespace carrom
