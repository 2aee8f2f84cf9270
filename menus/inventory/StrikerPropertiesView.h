#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "foundation/game/StrikerParameters.h"
#include "menus/widgets/ProgressLine.h"

namespace carrom {

class ItemDataProvider;

// A striker's Force, Aim and Time as three segment bars: the striker's own strength, the power's bonus
// after it, and the segments an upgrade would add blinking.
class StrikerPropertiesView final : public eng::Component, public eng::IInjectable {
public:
    // The configured values run to about a hundred for force and aim: each segment of a line stands for
    // `Units` of its property, so every line fits its authored segments.
    struct Units {
        int force = 5;
        int aim = 5;
        int time = 1;
    };

    void Construct(eng::Resolver& resolver) override;
    void Construct(std::shared_ptr<ItemDataProvider> itemDataProvider) {
        _itemDataProvider = std::move(itemDataProvider);
    }
    void SetLines(ProgressLine* forceLine, ProgressLine* aimLine, ProgressLine* timeLine);
    void SetUnits(Units units) { _units = units; }

    // The striker at its level, with that bonus.
    void SetupData(const std::string& skin, const StrikerParameters& powerUp);
    // The striker at `level` rather than at this player's level of it (0 or less: its first), with that
    // bonus: another player's striker, whose level this device does not hold.
    void SetupData(const std::string& skin, int level, const StrikerParameters& powerUp);
    // The striker at its level, with the equipped power.
    void SetupData(const std::string& skin);
    // An upgrade from one record to the other, with the equipped power.
    void SetupData(const StrikerParameters& oldParams, const StrikerParameters& newParams);

    // Segments standing for a value of a property; a bar never has fewer than none.
    static int Segments(int value, int unit);

private:
    void Show(const StrikerParameters& powerUp, const StrikerParameters& oldParams, const StrikerParameters& newParams);

    eng::Ref<ProgressLine> _forceLine, _aimLine, _timeLine;
    Units _units;
    std::shared_ptr<ItemDataProvider> _itemDataProvider;
};

// The three labelled lines of the house look, `width` wide, each row `rowHeight` tall, centred on
// `position` of `parent`.
StrikerPropertiesView& BuildStrikerProperties(eng::SceneObject& parent, eng::Vec2 position, float width,
                                              float rowHeight = 20);

}  // namespace carrom
