/*
 * Ties the chest slots' state to the player file base class, which is handed both the data and the
 * file name.
 */
#pragma once
#include <string>
#include <utility>

#include "foundation/game/ChestsSaveData.h"
#include "foundation/save/local/UserFile.h"

namespace carrom {

// The chest slots' save, "ChestsSaveData".
class ChestsSaveFile final : public UserFile<ChestsSaveData> {
public:
    // Without arguments the save starts with four default slots.
    explicit ChestsSaveFile(ChestsSaveData data = {}, std::string fileName = {})
        : UserFile<ChestsSaveData>(std::move(data), std::move(fileName)) {}
};

}  // namespace carrom
