#pragma once
#include <string>

namespace carrom {

// A player's picture as the server keeps it: the avatar skin (or picture) id, its address and the frame.
struct AvatarDto {
    std::string Id;
    std::string Url;
    std::string FrameId;

    template <class V>
    void Fields(V& v) {
        v("Id", Id);
        v("Url", Url);
        v("FrameId", FrameId);
    }
};

}  // namespace carrom
