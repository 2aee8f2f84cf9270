#pragma once
#include <iosfwd>
#include <string>
#include <string_view>

namespace carrom {

// A body's id in a recorded frame. Every frame of every shot repeats the same few names, so a frame
// holds a handle to one shared, never freed copy of its name: copying a frame copies pointers, not
// strings. Two ids are equal when their names are.
class PuckId {
public:
    PuckId() = default;
    PuckId(std::string_view name);                                       // NOLINT: any name is an id
    PuckId(const std::string& name) : PuckId(std::string_view(name)) {}  // NOLINT
    PuckId(const char* name) : PuckId(std::string_view(name)) {}         // NOLINT

    const std::string& str() const { return _name ? *_name : Empty(); }
    operator const std::string&() const { return str(); }  // NOLINT: reads as the name it is
    bool empty() const { return str().empty(); }

    // Names are kept once each, so the same name is the same handle.
    friend bool operator==(const PuckId& a, const PuckId& b) { return a.str().data() == b.str().data(); }
    friend bool operator==(const PuckId& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const PuckId& a, const char* b) { return a.str() == b; }
    friend bool operator==(const PuckId& a, const std::string& b) { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& out, const PuckId& id);

private:
    static const std::string& Empty();

    const std::string* _name = nullptr;
};

}  // namespace carrom
