#pragma once
#include <string>

#include "engine/reactive/ReactiveProperty.h"
#include "foundation/game/PlayerName.h"
#include "foundation/game/UserDataKeys.h"

namespace carrom {

// What other players see of the player: level, names and the skins on show. Every field is observable,
// so the views that show it follow changes.
struct ProfileData {
    eng::ReactiveProperty<int> level{1};
    eng::ReactiveProperty<std::string> name{std::string("Guest")};
    eng::ReactiveProperty<std::string> uniqueName{std::string(UserDataKeys::DefaultUniqueName)};
    eng::ReactiveProperty<std::string> avatarSkin{std::string(UserDataKeys::AvatarDefault)};
    eng::ReactiveProperty<std::string> frameSkin{std::string("FrameGold")};
    eng::ReactiveProperty<std::string> strikerSkin{std::string("StrikerDefault")};
    eng::ReactiveProperty<std::string> powerSkin{std::string("PowerDefault")};
    eng::ReactiveProperty<std::string> puckSkin{std::string("PuckDefaultWhite")};

    // Names from a save are capped as they enter, like names from anywhere else.
    void OnAfterDeserialize() {
        for (auto* text : {&name, &uniqueName})
            if (text->Value().size() > PlayerName::MaxLength) text->SetValue(PlayerName::Cap(text->Value()));
    }

    template <class V>
    void Fields(V& v) {
        v("level", level);
        v("name", name);
        v("uniqueName", uniqueName);
        v("avatarSkin", avatarSkin);
        v("frameSkin", frameSkin);
        v("strikerSkin", strikerSkin);
        v("powerSkin", powerSkin);
        v("puckSkin", puckSkin);
    }
};

}  // namespace carrom
