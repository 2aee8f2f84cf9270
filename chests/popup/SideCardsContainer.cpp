/*
 * Shows the cards left as a ring of cards and one count: the queue's head is the front card, the
 * next two are the back and the reserve. A step animates these three one place forward, then turns
 * the ring by one, lowers the count and lays the cards out afresh. Places and cards must be set
 * before Initialize, which does the first layout.
 */
#include "chests/popup/SideCardsContainer.h"

#include <string>

#include "chests/ChestTweens.h"
#include "engine/tween/Tweens.h"

namespace carrom {
namespace {

eng::Tween FadeText(eng::Text* text, float alpha, float duration) {
    // A null text still yields a tween of the same length, so the caller can insert the result
    // unchecked.
    if (!text) return eng::Tweens::DelayedCall(duration, [] {});
    eng::Ref<eng::Text> ref(text);
    return eng::Tweens::Fade([ref] { return ref ? ref->GetColor() : eng::Color{}; },
                             [ref](eng::Color c) {
                                 if (ref) ref->SetColor(c);
                             },
                             alpha, duration)
        .SetLink(eng::Ref<eng::SceneObject>(text->GetObject()));
}

void SetTextAlpha(eng::Text* text, float alpha) {
    if (!text) return;
    eng::Color color = text->GetColor();
    color.a = alpha;
    text->SetColor(color);
}

}  // namespace

void SideCardsContainer::Initialize(int startCount) {
    _count = startCount;
    _cardsQueue.assign(_sideCards.begin(), _sideCards.end());
    ResetCards();
}

// Turns the queue once per card taken, so exactly three cards end in the order they began. An
// empty queue gives an empty list, which the callers detect by its size.
std::vector<SideCard*> SideCardsContainer::TakeThree() {
    std::vector<SideCard*> cards;
    for (int i = 0; i < 3 && !_cardsQueue.empty(); ++i) {
        auto card = _cardsQueue.front();
        _cardsQueue.pop_front();
        _cardsQueue.push_back(card);
        cards.push_back(card.Get());
    }
    return cards;
}

void SideCardsContainer::SetCard(SideCard& card, int count, Place place, float cardAlpha, float countAlpha,
                                 bool toBack) {
    // A card without a number to show is not shown: at 0 the stack is gone.
    if (count <= 0) cardAlpha = countAlpha = 0;
    if (auto* text = card.Count.Get()) {
        text->SetText(std::to_string(count));
        SetTextAlpha(text, countAlpha);
    }
    if (auto* group = card.Group.Get()) group->SetAlpha(cardAlpha);
    eng::Transform& transform = card.GetTransform();
    transform.SetLocalPosition(place.position);
    transform.SetLocalEulerAngles(place.rotation);
    if (toBack) transform.SetAsFirstSibling();
}

void SideCardsContainer::ResetCards() {
    auto cards = TakeThree();
    if (cards.size() < 3) return;
    // With 5 left the front reads 5, the back card holds a transparent 4 and the reserve, unseen,
    // 3. The reserve is sent back last and so lies behind the back card.
    if (cards[0]) SetCard(*cards[0], _count, _front, 1, 1, false);
    if (cards[1]) SetCard(*cards[1], _count - 1, _back, 1, 0, true);
    if (cards[2]) SetCard(*cards[2], _count - 2, _reserve, 0, 0, true);
}

void SideCardsContainer::ChangeCount() {
    auto cards = TakeThree();
    if (cards.size() < 3 || !cards[0] || !cards[1] || !cards[2]) return;
    auto seq = eng::Tweens::CreateSequence();
    seq.Pause();
    auto place = [&](SideCard& card, Place to) {
        seq.Insert(0, eng::Tweens::LocalMove(card.GetTransform(), to.position, _moveTime));
        seq.Insert(0, eng::Tweens::LocalRotate(card.GetTransform(), to.rotation, _moveTime));
    };
    place(*cards[0], _hide);
    seq.Insert(0, FadeGroup(cards[0]->Group.Get(), 0, _moveTime));
    place(*cards[1], _front);
    // The last layout already wrote this number, so only its alpha changes; with 1 card left it
    // would read 0 and stays transparent.
    if (_count - 1 > 0) seq.Insert(0, FadeText(cards[1]->Count.Get(), 1, _moveTime));
    place(*cards[2], _back);
    if (_count - 2 > 0) seq.Insert(0, FadeGroup(cards[2]->Group.Get(), 1, _moveTime));
    eng::Ref<SideCardsContainer> self(this);
    // Until this runs, Count() gives the old number. The turn must precede ResetCards, which deals
    // out places by queue order.
    seq.InsertCallback(_moveTime, [self] {
        if (!self) return;
        auto front = self->_cardsQueue.front();
        self->_cardsQueue.pop_front();
        self->_cardsQueue.push_back(front);
        self->_count -= 1;
        self->ResetCards();
    });
    seq.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    seq.Play();
}

}  // namespace carrom
