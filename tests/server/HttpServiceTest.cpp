#include "engine/render/Texture.h"
#include "server/http/LoadTextureErrorMessage.h"
#include "tests/server/ServerTestKit.h"

namespace carrom::testing {
namespace {

class HttpServiceTest : public ServerTest {};

TEST_F(HttpServiceTest, PicturesComeOnlyFromWebAddressesAndEveryFailureIsPostedOnce) {
    Build();
    std::vector<uint8_t> rgba(16 * 16 * 4, 200);
    auto png = eng::Texture::FromPixels(16, 16, rgba)->EncodePng();
    server->ServePicture("p.png", std::string(png.begin(), png.end()));
    server->ServePicture("junk.png", "not a picture");
    std::vector<std::string> errors;
    auto token =
        bus->Subscribe<LoadTextureErrorMessage>([&](const LoadTextureErrorMessage& m) { errors.push_back(m.Error()); });

    auto picture = http->GetTextureAsync(server->BaseUrl() + "/pictures/p.png", {});
    ASSERT_TRUE(WaitFor(*pump, picture));
    EXPECT_EQ(picture.GetResult()->Width(), 16);
    EXPECT_TRUE(errors.empty());

    struct Case {
        std::string url;
    } cases[] = {
        {server->BaseUrl() + "/pictures/missing.png"},
        {server->BaseUrl() + "/pictures/junk.png"},
        {"file:///etc/hostname"},
        {"http://127.0.0.1:1/refused.png"},
    };
    for (const auto& c : cases) {
        size_t before = errors.size();
        auto failed = http->GetTextureAsync(c.url, {});
        ASSERT_TRUE(WaitFor(*pump, failed)) << c.url;
        EXPECT_TRUE(failed.IsCanceled()) << c.url;
        EXPECT_EQ(errors.size(), before + 1) << c.url;
    }
    bus->Unsubscribe<LoadTextureErrorMessage>(token);
}

TEST_F(HttpServiceTest, AFailedGetIsTheBareWebErrorAndIsNotLogged) {
    Build();
    auto missing = http->GetAsync(server->BaseUrl() + "/nothing-here", {}, {});
    ASSERT_TRUE(WaitFor(*pump, missing));
    try {
        missing.GetResult();
        ADD_FAILURE();
    } catch (const WebRequestException& e) {
        EXPECT_EQ(e.ResponseCode(), 404);
    }
    EXPECT_FALSE(log.Contains("Failed SendWebRequest"));
}

}  // namespace
}  // namespace carrom::testing
