#pragma once
#include <string>

namespace carrom {

// Friends and gifts: the invitation, the gift size, the hours between two gifts to one friend and
// the seconds between two pulls of the friends' data.
struct FriendsConfig {
    std::string PlayMarketUrl;
    std::string InviteMessage;
    int GiftAmount = 0;
    int GiftSpanHours = 0;
    int DataPullIntervalSeconds = 0;

    template <class V>
    void Fields(V& v) {
        v("PlayMarketUrl", PlayMarketUrl);
        v("InviteMessage", InviteMessage);
        v("GiftAmount", GiftAmount);
        v("GiftSpanHours", GiftSpanHours);
        v("DataPullIntervalSeconds", DataPullIntervalSeconds);
    }
};

}  // namespace carrom
