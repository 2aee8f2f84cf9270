#pragma once
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/PopupController.h"
#include "season/battlepass/ui/SeasonScreenController.h"

namespace carrom {

// The season screen as the menus place it, with its stage and reward-cell templates.
class SeasonScreenBuilder {
public:
    static eng::SceneObject& BuildStage(eng::SceneObject* parent);
    static eng::SceneObject& BuildCell(eng::SceneObject* parent);
    static const eng::Template& StageTemplate();
    static const eng::Template& CellTemplate();
    // The screen under `canvas`, hidden until shown. Borrowed: the scene's popup controller.
    static SeasonScreenController& Build(eng::SceneObject& canvas, PopupController* popups);
};

}  // namespace carrom
