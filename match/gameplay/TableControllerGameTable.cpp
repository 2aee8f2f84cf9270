/*
 * Answers the game table's queries from a table component that may disappear before this object
 * does. Each call looks the component up again and gives an empty result when it is gone.
 */
#include "match/gameplay/TableControllerGameTable.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "match/table/TableController.h"

namespace carrom {

TableControllerGameTable::TableControllerGameTable(eng::Ref<TableController> tableController)
    : _tableController(std::move(tableController)) {}

std::vector<PuckView*> TableControllerGameTable::GetPuckViews(PuckType type) const {
    TableController* table = _tableController.Get();
    return table ? table->GetPuckViews(type) : std::vector<PuckView*>{};
}

// An empty list can mean no matching pieces or no table; StartHighlight treats both as nothing to
// light.
std::vector<PuckView*> TableControllerGameTable::GetActivePucks(std::span<const PuckType> types) const {
    TableController* table = _tableController.Get();
    return table ? table->GetActivePucks(types) : std::vector<PuckView*>{};
}

std::string TableControllerGameTable::ArrangementName() const {
    TableController* table = _tableController.Get();
    // Either the table or its arrangement may be missing, and both cases end in an empty name.
    eng::SceneObject* arrangement = table ? table->ArrangementInstance() : nullptr;
    return arrangement ? arrangement->Name() : std::string();
}

}  // namespace carrom
