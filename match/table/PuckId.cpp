#include "match/table/PuckId.h"

#include <mutex>
#include <ostream>
#include <unordered_set>

namespace carrom {

namespace {

// The names ever given: the pieces of the arrangements and the strikers, a few dozen at most. A set's
// nodes never move, so the handles stay good for the life of the process.
struct Names {
    std::mutex mutex;
    std::unordered_set<std::string> names;
};

Names& AllNames() {
    static Names* names = new Names;  // never destroyed: ids may be read while statics are torn down
    return *names;
}

}  // namespace

PuckId::PuckId(std::string_view name) {
    std::string key(name);
    Names& all = AllNames();
    std::lock_guard lock(all.mutex);
    auto it = all.names.find(key);
    if (it == all.names.end()) it = all.names.insert(std::move(key)).first;
    _name = &*it;
}

std::ostream& operator<<(std::ostream& out, const PuckId& id) {
    return out << id.str();
}

const std::string& PuckId::Empty() {
    // The kept empty name, so an id made empty and one made of "" are the same.
    static const std::string& empty = PuckId(std::string_view()).str();
    return empty;
}

}  // namespace carrom
