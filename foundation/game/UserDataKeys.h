#pragma once

namespace carrom {

// The avatar names every new player owns, and the unique name of a new profile.
struct UserDataKeys {
    static constexpr const char* AvatarDefault = "AvatarDefault";
    static constexpr const char* IdentityAvatar = "IdentityAvatar";
    static constexpr const char* MaleAvatar0 = "MaleAvatar 0";
    static constexpr const char* MaleAvatar1 = "MaleAvatar 1";
    static constexpr const char* MaleAvatar2 = "MaleAvatar 2";
    static constexpr const char* FemaleAvatar0 = "FemaleAvatar 0";
    static constexpr const char* FemaleAvatar1 = "FemaleAvatar 1";
    static constexpr const char* DefaultUniqueName = "user";
};

}  // namespace carrom
