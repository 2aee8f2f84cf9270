#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "menus/screens/ScreenView.h"

namespace carrom {

// The daily-reward screen: the calendar's list, the text of its button and the indicator shown while a
// reward waits.
class DailyRewardView final : public ScreenView {
public:
    void SetParts(eng::SceneObject* indicatorRoot, eng::Text* buttonText, eng::ScrollView* scrollRect) {
        _indicatorRoot = indicatorRoot;
        _buttonText = buttonText;
        _scrollRect = scrollRect;
    }
    eng::SceneObject* Indicator() const { return _indicatorRoot.Get(); }
    void ButtonText(const std::string& text) {
        if (auto* t = _buttonText.Get()) t->SetText(text);
    }
    eng::ScrollView* ScrollRect() const { return _scrollRect.Get(); }

private:
    eng::Ref<eng::SceneObject> _indicatorRoot;
    eng::Ref<eng::Text> _buttonText;
    eng::Ref<eng::ScrollView> _scrollRect;
};

}  // namespace carrom
