#pragma once
#include "foundation/analytics/IAnalyticsFacade.h"

namespace carrom {

class CloudAnalyticsFacadeExtension {
public:
    // Makes a cloud module, initialises it and adds it to the facade.
    static void AddCloudModule(IAnalyticsFacade& facade);
};

}  // namespace carrom
