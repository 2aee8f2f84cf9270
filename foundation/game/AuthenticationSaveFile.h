/*
 * Ties AuthenticationData to the general UserFile, which receives the starting data and the file
 * name.
 */
#pragma once
#include <string>
#include <utility>

#include "foundation/game/AuthenticationData.h"
#include "foundation/save/local/UserFile.h"

namespace carrom {

// The sign-in's save, "AuthenticationData".
class AuthenticationSaveFile final : public UserFile<AuthenticationData> {
public:
    // Being explicit, it stops plain AuthenticationData from converting into a save file.
    explicit AuthenticationSaveFile(AuthenticationData data = {}, std::string fileName = {})
        : UserFile<AuthenticationData>(std::move(data), std::move(fileName)) {}
};

}  // namespace carrom
