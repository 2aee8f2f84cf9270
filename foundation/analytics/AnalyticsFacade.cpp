/*
 * Queues reported events and hands them to the modules in Deliver, so reporting itself runs no
 * module code.
 */
#include "foundation/analytics/AnalyticsFacade.h"

#include <exception>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace carrom {

void AnalyticsFacade::AddModule(std::shared_ptr<IAnalyticsModule> module) {
    // A module added now also gets the events still waiting in the queue.
    if (module) _modules.push_back(std::move(module));
}

std::shared_ptr<IAnalyticsEvent> AnalyticsFacade::Report(std::string eventName) {
    auto event = std::make_shared<AnalyticsEvent>(std::move(eventName));
    _events.push_back(event);
    // The caller shares the queued object, so parameters added before the next Deliver are sent
    // too.
    return event;
}

void AnalyticsFacade::ApplyConfig(const std::shared_ptr<AnalyticsConfig>& config) {
    if (config) config->InstantiateTemplates(GetObject());
}

void AnalyticsFacade::Deliver() {
    while (!_events.empty()) {
        // Taken off the queue before any module runs; an event a module reports joins the end and
        // this loop reaches it.
        std::shared_ptr<AnalyticsEvent> event = std::move(_events.front());
        _events.pop_front();
        // By index: a module may add another module while it handles the event.
        for (size_t i = 0; i < _modules.size(); ++i) {
            std::shared_ptr<IAnalyticsModule> module = _modules[i];
            try {
                module->ReportEvent(event->EventName(), event->Parameters());
            } catch (const std::exception& e) {
                eng::EngineLog::Exception(e);
            } catch (...) {
                eng::EngineLog::Exception(std::current_exception());
            }
        }
    }
}

}  // namespace carrom
