/*
 * Gives rule code a read-only view of the board: it keeps one reference to the table controller
 * and answers through const queries that return raw pointers to pieces.
 */
#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "match/gameplay/IGameTable.h"

namespace carrom {

class TableController;

// The match's board seen through the rule sets' eyes.
class TableControllerGameTable final : public IGameTable {
public:
    explicit TableControllerGameTable(eng::Ref<TableController> tableController);

    std::vector<PuckView*> GetPuckViews(PuckType type) const override;
    // Declaring this overload would hide others of the same name in the base, so the
    // using-declaration after it keeps them callable.
    std::vector<PuckView*> GetActivePucks(std::span<const PuckType> types) const override;
    using IGameTable::GetActivePucks;
    std::string ArrangementName() const override;

private:
    eng::Ref<TableController> _tableController;
};

}  // namespace carrom
