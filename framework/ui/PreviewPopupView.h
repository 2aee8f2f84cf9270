#pragma once
#include "framework/ui/PopupView.h"

namespace carrom {

// A popup that can be filled again while it is shown: the popup controller closes it first when it is
// shown (IsShown), then fills it and shows it again.
template <class TPopupData>
class PreviewPopupView : public PopupView<> {
public:
    virtual bool IsShown() = 0;
    virtual void Initialize(const TPopupData& data) = 0;
};

}  // namespace carrom
