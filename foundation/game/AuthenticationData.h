#pragma once

namespace carrom {

// The local player profiles and their tokens. They come with the game server's sign-in; until then
// the file is an empty object, so an older or newer file loads without complaint.
struct AuthenticationData {
    template <class V>
    void Fields(V&) {}
};

}  // namespace carrom
