#pragma once
#include <string>

namespace carrom {

// A place where an advertisement may show, and the chance in percent that it does.
struct AdPlacement {
    std::string id;
    int chance = 0;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("chance", chance);
    }
};

}  // namespace carrom
