#pragma once
#include <string>
#include <vector>

#include "engine/sdk/desktop/DesktopOpener.h"

namespace carrom::testing {

// Stands in for the desktop's opener: writes down what it was asked to open and starts nothing.
class RecordingOpener final : public eng::IUrlOpener {
public:
    bool Open(const std::string& url) override {
        urls.push_back(url);
        return works;
    }
    std::vector<std::string> urls;
    bool works = true;
};

}  // namespace carrom::testing
