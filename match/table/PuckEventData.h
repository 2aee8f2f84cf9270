#pragma once
#include <string>
#include <utility>

namespace carrom {

// A piece captured by a pocket, reported when its frame is shown.
struct PuckEventData {
    std::string puckId;  // the captured piece's view name ("StrikerView" for the striker)

    PuckEventData() = default;
    explicit PuckEventData(std::string puckId_) : puckId(std::move(puckId_)) {}

    template <class V>
    void Fields(V& v) {
        v("puckId", puckId);
    }
};

}  // namespace carrom
