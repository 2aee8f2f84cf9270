/*
 * Ties a debug window's buttons and number fields to the live striker config, wall material and
 * table. Construct fills in only what the setters left empty, and Initialize then attaches the
 * listeners, so the config, material, buttons and fields must be in place before it runs. A field
 * is first filled with the current value as text; after that, a finished edit is parsed and, if it
 * is a number, handed to the field's setter.
 */
#include "match/scene/DebugController.h"

#include <charconv>
#include <optional>

#include "engine/di/Resolver.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"
#include "match/striker/StrikerGameConfig.h"
#include "match/table/TableController.h"

namespace carrom {
namespace {

const eng::text::Culture& CommaCulture() {
    static const eng::text::Culture culture = eng::text::Culture::Invariant().WithDecimalSeparator(",");
    return culture;
}

}  // namespace

void DebugController::Construct(eng::Resolver& resolver) {
    if (!_strikerGameConfig) _strikerGameConfig = resolver.TryGet<StrikerGameConfig>();
    if (!_tableController)
        if (auto table = resolver.TryGet<TableController>()) _tableController = table.get();
}

void DebugController::SetTableController(TableController* table) {
    _tableController = table;
}

std::optional<float> DebugController::ParseNumber(const std::string& text) {
    std::string invariant = text;
    for (char& c : invariant) {
        if (c == '.') return std::nullopt;  // the point is no decimal separator here
        if (c == ',') c = '.';
    }
    float value = 0;
    const char* end = invariant.data() + invariant.size();
    // The whole text must be consumed: "1,25" becomes "1.25" and gives 1.25, while "1,2,3" becomes
    // "1.2.3", stops at the second point and is refused. A value too large for a float comes back
    // as an error and is refused too.
    auto [at, ec] = std::from_chars(invariant.data(), end, value);
    if (ec != std::errc() || at != end || invariant.empty()) return std::nullopt;
    return value;
}

void DebugController::Initialize() {
    if (_initialized) return;
    // A second run would attach the listeners again, so one edit would call its setter twice.
    _initialized = true;
    if (eng::Button* open = _openDebugButton.Get())
        open->OnClick().AddListener([this] {
            // The window is looked up at the press, not when the listener is attached.
            if (eng::SceneObject* window = _debugWindow.Get()) window->SetActive(true);
        });
    if (eng::Button* close = _closeDebugButton.Get())
        close->OnClick().AddListener([this] {
            if (eng::SceneObject* window = _debugWindow.Get()) window->SetActive(false);
        });
    if (eng::Button* reset = _resetButton.Get())
        reset->OnClick().AddListener([this] {
            if (TableController* table = _tableController.Get()) table->ResetPucks();
        });
    InitStriker();
    InitWalls();
}

void DebugController::InitStriker() {
    if (!_strikerGameConfig) return;
    // The listener keeps its own shared pointer, so the config lives as long as the listener, and
    // a config set later does not redirect the field.
    auto config = _strikerGameConfig;
    SubscribeSingleField(_forceMultiplierField.Get(), config->FinalForceMultiplier(),
                         [config](float value) { config->SetFinalForceMultiplier(value); });
}

void DebugController::InitWalls() {
    if (!_wallPhysicsMaterial) return;
    auto material = _wallPhysicsMaterial;
    SubscribeSingleField(_wallBouncinessField.Get(), material->Bounciness(),
                         [material](float value) { material->SetBounciness(value); });
}

void DebugController::SubscribeSingleField(eng::InputField* field, float value, std::function<void(float)> setter) {
    if (!field) return;
    // Written as it is read back, with a decimal comma, so an edit that keeps the text keeps the value.
    field->SetTextWithoutNotify(eng::text::FormatValue(CommaCulture(), value, "G"));
    field->OnEndEdit().AddListener([setter = std::move(setter)](const std::string& text) {
        // A text that is no number leaves the value as it was; the developer sees why in the log.
        if (auto number = ParseNumber(text))
            setter(*number);
        else
            eng::EngineLog::Warning("Debug window: \"" + text + "\" is no number with a decimal comma");
    });
}

}  // namespace carrom
