#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "engine/ui/ScrollSnap.h"
#include "foundation/game/Offer.h"
#include "store/offers/OfferControllerBase.h"

namespace carrom {

// The offer pages of a list of offers in a swipeable strip with pagination marks, as the shop shows
// them: each page is made from the asset its offer names, newest first; a page that reports a purchase
// closes the strip and is dropped at once.
class OfferContainer final : public eng::Component {
public:
    using MarkTemplate = std::function<eng::SceneObject&(eng::SceneObject& parent)>;

    // The strip's parts on `strip`: pages of `pageSize` drawn at `scale` of it, with their marks under
    // them and a previous and a next button beside them.
    static OfferContainer& Build(eng::SceneObject& strip, eng::Vec2 pageSize, float scale);

    // Set by the screen's builder: the page list, the marks' parent and their template, the controls.
    void SetParts(eng::ScrollSnap* pageList, eng::SceneObject* paginationContainer, MarkTemplate markTemplate,
                  eng::SceneObject* navigationContainer) {
        _pageList = pageList;
        _paginationContainer = paginationContainer;
        _paginationMarkTemplate = std::move(markTemplate);
        _navigationContainer = navigationContainer;
    }
    // The container that injects the made pages; borrowed from the scene.
    void SetContainer(eng::Container* container) { _diContainer = container; }
    // Pages set in a screen have no close of their own; those of the popup keep theirs.
    void SetHidesCloseButtons(bool hides) { _hidesCloseButtons = hides; }

    void Initialize(const std::vector<Offer>& offers);
    // Every page and mark removed.
    void Close();
    const std::vector<eng::Ref<OfferControllerBase>>& Pages() const { return _offerControllers; }
    // After a page's purchase has emptied the strip.
    std::function<void()> OnPurchased;

private:
    void RemoveOffer(OfferControllerBase& page);
    void RemoveAt(size_t index);

    eng::Ref<eng::ScrollSnap> _pageList;
    eng::Ref<eng::SceneObject> _paginationContainer;
    eng::Ref<eng::SceneObject> _navigationContainer;
    MarkTemplate _paginationMarkTemplate;
    eng::Container* _diContainer = nullptr;
    bool _hidesCloseButtons = false;
    std::vector<eng::Ref<eng::SceneObject>> _paginationToggles;
    std::vector<eng::Ref<OfferControllerBase>> _offerControllers;
};

}  // namespace carrom
