#pragma once
#include <string>
#include <utility>

namespace carrom {

// The device as the token request describes it. The id is an account secret: never logged.
struct DeviceInfo {
    std::string id;
    std::string platform;

    DeviceInfo() = default;
    DeviceInfo(std::string id, std::string platform) : id(std::move(id)), platform(std::move(platform)) {}

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("platform", platform);
    }
};

class DeviceInfoProvider {
public:
    virtual ~DeviceInfoProvider() = default;
    // The engine's unique device id, on the platform "Android" that the server knows.
    virtual DeviceInfo GetInfo() const;
};

}  // namespace carrom
