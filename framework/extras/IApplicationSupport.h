#pragma once
#include <string>

namespace carrom {

// Facts about the application and the two things it can be asked to do.
class IApplicationSupport {
public:
    virtual ~IApplicationSupport() = default;
    virtual std::string ProductName() const = 0;
    virtual std::string Version() const = 0;
    // The folder for data kept between runs.
    virtual std::string PersistentDataPath() const = 0;
    // The name of the platform the game runs on ("Linux", "Android", ...).
    virtual std::string Platform() const = 0;
    // Hands the address to the system's default handler, unchanged and unchecked.
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void Quit() = 0;
};

}  // namespace carrom
