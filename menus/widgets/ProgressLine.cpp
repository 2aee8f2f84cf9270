/*
 * Colours and shows the segments by comparing each index with the level, bonus and upgrade bounds.
 * When the old and new values differ, the upgrade segments' fades go into one looping sequence,
 * which the next SetProgress or disabling the component kills.
 */
#include "menus/widgets/ProgressLine.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "menus/look/Fades.h"

namespace carrom {

void ProgressLine::SetProgress(int powerUp, int oldValue, int newValue) {
    _seq.Kill();
    bool blink = oldValue != newValue;
    if (!blink) {
        // A killed fade can leave a segment partly transparent, so every segment gets its opaque
        // colour back, those about to be hidden included.
        if (_sequenceMade)
            for (auto& ref : _divisions)
                if (auto* segment = ref.Get()) segment->SetColor(Level);
        _seq = {};
    } else {
        _seq = eng::Tweens::CreateSequence();
        _seq.SetLoops(-1);
        _seq.SetEase(eng::Ease::InSine);
        _seq.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
        _seq.Pause();
        _sequenceMade = true;
    }
    for (size_t i = 0; i < _divisions.size(); ++i) {
        auto* segment = _divisions[i].Get();
        if (!segment) continue;
        const int index = static_cast<int>(i);
        // With powerUp 2, oldValue 3 and newValue 5, segments 0-2 are white, 3-4 green, 5-6 blink
        // and the rest are hidden.
        if (index < oldValue) {
            segment->SetColor(Level);
            segment->GetObject().SetActive(true);
        } else if (index < oldValue + powerUp) {
            segment->SetColor(PowerUp);
            segment->GetObject().SetActive(true);
        } else if (index < newValue + powerUp) {
            segment->SetColor(Upgrade);
            segment->GetObject().SetActive(true);
            if (blink) {
                _seq.Insert(0, menu_look::FadeImage(segment, 0, 0.6f));
                _seq.Insert(0.6f, menu_look::FadeImage(segment, 1, 0.6f).SetEase(eng::Ease::InSine));
            }
        } else {
            segment->GetObject().SetActive(false);
        }
        if (blink) _seq.Play();
    }
}

void ProgressLine::OnDisabled() {
    _seq.Kill();
    _seq = {};
}

}  // namespace carrom
