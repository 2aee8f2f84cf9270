#pragma once
#include <string>

namespace carrom {

// The game server: whether it is used, where it is, its endpoints, and its time-outs (seconds) and
// the least minutes between two uploads of the player state. Paths a document leaves out keep these.
struct ServerCommunicatorConfig {
    bool ServerIsEnabled = false;
    std::string BaseUrl;
    std::string LeaderBoardDataPath = "/api/v1/leaderboard";
    std::string AuthenticationPath = "/api/v1/auth";
    std::string DataSyncPath;
    std::string GlobalSearchPath = "/api/v1/search";
    std::string AddFriendPath = "/api/v1/addfriend";
    std::string RemoveFriendPath = "/api/v1/removefriend";
    std::string SendGiftPath = "/api/v1/sendgift";
    std::string AcceptGiftPath = "/api/v1/acceptgift";
    std::string RequestGiftPath = "/api/v1/requestgift";
    std::string RetrieveFriendsPath = "/api/v1/friends";
    int RequestTimeout = 5;
    int HttpTimeoutSeconds = 0;
    int RequestCooldownMinutes = 0;

    template <class V>
    void Fields(V& v) {
        v("ServerIsEnabled", ServerIsEnabled);
        v("BaseUrl", BaseUrl);
        v("LeaderBoardDataPath", LeaderBoardDataPath);
        v("AuthenticationPath", AuthenticationPath);
        v("DataSyncPath", DataSyncPath);
        v("GlobalSearchPath", GlobalSearchPath);
        v("AddFriendPath", AddFriendPath);
        v("RemoveFriendPath", RemoveFriendPath);
        v("SendGiftPath", SendGiftPath);
        v("AcceptGiftPath", AcceptGiftPath);
        v("RequestGiftPath", RequestGiftPath);
        v("RetrieveFriendsPath", RetrieveFriendsPath);
        v("RequestTimeout", RequestTimeout);
        v("HttpTimeoutSeconds", HttpTimeoutSeconds);
        v("RequestCooldownMinutes", RequestCooldownMinutes);
    }
};

}  // namespace carrom
