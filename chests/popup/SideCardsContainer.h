#pragma once
#include <deque>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/AlphaGroup.h"
#include "engine/ui/Text.h"

namespace carrom {

// One card of the stack beside the chest.
class SideCard final : public eng::Component {
public:
    eng::Ref<eng::Text> Count;
    eng::Ref<eng::AlphaGroup> Group;
};

// The stack that shows how many reward cards are left: a front card with the number, one behind it
// and one in reserve; each tap on the chest moves it on by one card.
class SideCardsContainer final : public eng::Component {
public:
    struct Place {
        eng::Vec3 position;
        eng::Vec3 rotation;
    };
    void SetPlaces(Place hide, Place front, Place back, Place reserve) {
        _hide = hide;
        _front = front;
        _back = back;
        _reserve = reserve;
    }
    void SetSideCards(std::vector<eng::Ref<SideCard>> cards) { _sideCards = std::move(cards); }

    void Initialize(int startCount);
    // Animated, not awaited.
    void ChangeCount();
    int Count() const { return _count; }

private:
    void ResetCards();
    void SetCard(SideCard& card, int count, Place place, float cardAlpha, float countAlpha, bool toBack);
    // The front, back and reserve cards, leaving the queue's order as it was.
    std::vector<SideCard*> TakeThree();

    float _moveTime = 0.3f;
    Place _hide, _front, _back, _reserve;
    std::vector<eng::Ref<SideCard>> _sideCards;
    int _count = 0;
    std::deque<eng::Ref<SideCard>> _cardsQueue;
};

}  // namespace carrom
