#pragma once
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace eng {
class Texture;
}

namespace carrom {

// Request headers in the order they are sent; setting a name that is there replaces its value.
using RequestHeaders = eng::HttpHeaders;
void SetHeader(RequestHeaders& headers, const std::string& name, std::string value);
const std::string* FindHeader(const RequestHeaders& headers, const std::string& name);

// The game's own HTTP requests. Tokens do not abort a request once sent; the caller simply stops
// waiting. A failed GET raises WebRequestException; a failed POST raises HttpServiceException with the
// WebRequestException inside.
class IHttpService {
public:
    virtual ~IHttpService() = default;
    virtual eng::Task<std::string> GetAsync(std::string url, RequestHeaders headers,
                                            eng::CancellationToken cancellationToken) = 0;
    // Ends canceled (with the caller's token) when the picture cannot be had.
    virtual eng::Task<std::shared_ptr<eng::Texture>> GetTextureAsync(std::string url,
                                                                     eng::CancellationToken cancellationToken) = 0;
    // `requestTimeout` in seconds, 0 for none.
    virtual eng::Task<std::string> PostAsync(std::string url, int requestTimeout, std::string json,
                                             RequestHeaders headers, eng::CancellationToken cancellationToken) = 0;
};

}  // namespace carrom
