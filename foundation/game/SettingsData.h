#pragma once
#include "engine/reactive/ReactiveProperty.h"

namespace carrom {

// The player's switches. The member order is the file's member order.
struct SettingsData {
    eng::ReactiveProperty<bool> sound{true};
    eng::ReactiveProperty<bool> music{true};
    // The opponent's chat bubbles are shown.
    eng::ReactiveProperty<bool> chatMessage{true};
    eng::ReactiveProperty<bool> tapToPlaceStriker{true};
    eng::ReactiveProperty<bool> showNotificationsWhilePlaying{true};

    template <class V>
    void Fields(V& v) {
        v("sound", sound);
        v("music", music);
        v("chatMessage", chatMessage);
        v("tapToPlaceStriker", tapToPlaceStriker);
        v("showNotificationsWhilePlaying", showNotificationsWhilePlaying);
    }
};

}  // namespace carrom
