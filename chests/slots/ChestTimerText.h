#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "menus/timers/TimerListener.h"

namespace carrom {

// Writes a chest countdown's time left; a day or more shows its total hours.
class ChestTimerText final : public TimerListener {
public:
    void SetText(eng::Ref<eng::Text> text) { _text = text; }
    void SetFormat(std::string format) { _format = std::move(format); }

    void OnStart(eng::TimeSpan ts) override { Write(ts); }
    void OnUpdate(eng::TimeSpan ts) override { Write(ts); }
    void OnFinish() override { Write(eng::TimeSpan::Zero()); }

private:
    void Write(eng::TimeSpan ts);

    eng::Ref<eng::Text> _text;
    std::string _format = "{0:hh}:{0:mm}:{0:ss}";
};

}  // namespace carrom
