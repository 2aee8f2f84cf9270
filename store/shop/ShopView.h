/*
 * Keeps handles to the shop panel's parts for ShopController and has no logic of its own. The
 * controller's OnInitialize makes tiles under the three content objects, and its SnapTo scrolls to
 * the gems or coins rect.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "menus/screens/ScreenView.h"

namespace carrom {

// The shop's panel: one scroll view with the offers, the chests, the gem packs and the coin packs.
class ShopView final : public ScreenView {
public:
    // Must run before the controller's OnInitialize, which reads the contents to place its tiles.
    // A null part is tolerated there: a section without content gets no tiles, and SnapTo does
    // nothing without the scroll view or the rect.
    void SetParts(eng::ScrollView* scrollRect, eng::SceneObject* chestsContent, eng::RectTransform* gemsRect,
                  eng::SceneObject* gemsContent, eng::RectTransform* coinsRect, eng::SceneObject* coinsContent) {
        _scrollRect = scrollRect;
        _chestsContent = chestsContent;
        _gemsRect = gemsRect;
        _gemsContent = gemsContent;
        _coinsRect = coinsRect;
        _coinsContent = coinsContent;
    }
    eng::ScrollView* ScrollRect() const { return _scrollRect.Get(); }
    eng::SceneObject* ChestsContent() const { return _chestsContent.Get(); }
    eng::RectTransform* GemsRect() const { return _gemsRect.Get(); }
    eng::SceneObject* GemsContent() const { return _gemsContent.Get(); }
    eng::RectTransform* CoinsRect() const { return _coinsRect.Get(); }
    eng::SceneObject* CoinsContent() const { return _coinsContent.Get(); }

private:
    eng::Ref<eng::ScrollView> _scrollRect;
    eng::Ref<eng::SceneObject> _chestsContent;
    eng::Ref<eng::RectTransform> _gemsRect;
    eng::Ref<eng::SceneObject> _gemsContent;
    eng::Ref<eng::RectTransform> _coinsRect;
    eng::Ref<eng::SceneObject> _coinsContent;
};

}  // namespace carrom
