#pragma once
#include <string>
#include <utility>

#include "season/battlepass/BattlePassData.h"
#include "foundation/save/local/UserFile.h"

namespace carrom {

// The battle pass's save, "BattlePassData".
class BattlePassSaveFile final : public UserFile<BattlePassData> {
public:
    explicit BattlePassSaveFile(BattlePassData data = {}, std::string fileName = {})
        : UserFile<BattlePassData>(std::move(data), std::move(fileName)) {}
};

}  // namespace carrom
