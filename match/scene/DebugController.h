#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/di/IInjectable.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace eng {
class PhysicsMaterial2D;
}

namespace carrom {

class StrikerGameConfig;
class TableController;

// The match's tuning window of a debug build: the striker's force multiplier and the walls'
// bounciness, edited as numbers with a decimal comma, and a reset of the pieces.
class DebugController final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;

    void SetDebugWindow(eng::SceneObject* window) { _debugWindow = window; }
    void SetButtons(eng::Button* open, eng::Button* close, eng::Button* reset) {
        _openDebugButton = open;
        _closeDebugButton = close;
        _resetButton = reset;
    }
    void SetForceMultiplierField(eng::InputField* field) { _forceMultiplierField = field; }
    void SetWallBouncinessField(eng::InputField* field) { _wallBouncinessField = field; }
    void SetWallPhysicsMaterial(std::shared_ptr<eng::PhysicsMaterial2D> material) {
        _wallPhysicsMaterial = std::move(material);
    }
    void SetStrikerGameConfig(std::shared_ptr<StrikerGameConfig> config) { _strikerGameConfig = std::move(config); }
    void SetTableController(TableController* table);

    // Wires the buttons and the fields; once per match.
    void Initialize();

    // A number written with a decimal comma ("1,25"); none for anything else.
    static std::optional<float> ParseNumber(const std::string& text);

private:
    void InitStriker();
    void InitWalls();
    void SubscribeSingleField(eng::InputField* field, float value, std::function<void(float)> setter);

    eng::Ref<eng::SceneObject> _debugWindow;
    eng::Ref<eng::Button> _openDebugButton;
    eng::Ref<eng::Button> _closeDebugButton;
    eng::Ref<eng::Button> _resetButton;
    eng::Ref<eng::InputField> _forceMultiplierField;
    eng::Ref<eng::InputField> _wallBouncinessField;
    std::shared_ptr<eng::PhysicsMaterial2D> _wallPhysicsMaterial;
    std::shared_ptr<StrikerGameConfig> _strikerGameConfig;
    eng::Ref<TableController> _tableController;
    bool _initialized = false;
};

}  // namespace carrom
