// The test game server and hub on their own, for trying the server features by hand:
//   build/default/bin/carrom_game_server
// prints the addresses to put into the game-design configuration and serves until interrupted.
#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "tests/support/GameServer.h"
#include "tests/support/HubPeer.h"

namespace {

// Set by the signal handlers and polled by the loop in main.
std::atomic<bool> stop{false};

nlohmann::ordered_json SampleBoard() {
    nlohmann::ordered_json leaders = nlohmann::ordered_json::array();
    const char* names[] = {"Asha", "Bo", "Chen", "Dara", "Emeka"};
    // Places run from 1 to 5 while winnings fall by 700 a step: 5000, 4300, 3600, 2900, 2200.
    for (int i = 0; i < 5; ++i)
        leaders.push_back({{"UserName", names[i]}, {"Place", i + 1}, {"GoldWeeklyWinnings", 5000 - i * 700}});
    // The doubled braces matter: {{"Place", 0}} becomes an object with one member, while {"Place",
    // 0} would become an array.
    nlohmann::ordered_json board = {{"CurrentUser", {{"Place", 0}}},
                                    {"Info", {{"Infos", nlohmann::ordered_json::array()}}},
                                    {"LastWeekResult", {{"CurrentUser", {{"Place", 0}}}, {"Leaders", leaders}}},
                                    {"RewardsInfos", nlohmann::ordered_json::array()},
                                    {"Leaders", leaders}};
    // The four tabs get copies of the same board.
    return {{"EndsIn", "2.13:45:10"}, {"Leagues", board}, {"Friends", board}, {"Country", board}, {"World", board}};
}

}  // namespace

int main() {
    carrom::testing::GameServer server;
    server.SetLeaderboard(SampleBoard());
    server.AddPlayer("Asha");
    server.AddPlayer("Bo");
    server.Start();
    carrom::testing::HubPeer hub;
    hub.Start();
    // Printed only after hub.Start(), since the hub listens on a port the system picks.
    std::cout << "Game server: " << server.BaseUrl() << "\n"
              << "  ServerCommunicatorConfig: {\"ServerIsEnabled\": true, \"BaseUrl\": \"" << server.BaseUrl()
              << "\", \"DataSyncPath\": \"" << carrom::testing::GameServer::SyncPath << "\"}\n"
              << "Hub: " << hub.Url() << "\n"
              << "  CommunicationSettings: {\"IsEnabled\": true, \"Url\": \"" << hub.Url()
              << "\", \"PingInterval\": 30}\n"
              << "Ctrl-C stops both." << std::endl;
    // The handlers only set the flag; the servers are stopped on the main thread, once the loop
    // has seen it.
    std::signal(SIGINT, [](int) { stop = true; });
    std::signal(SIGTERM, [](int) { stop = true; });
    // Counts the requests already printed. With 3 printed and 5 in the list, the next pass prints
    // indexes 3 and 4, so each request shows once.
    size_t seen = 0;
    while (!stop) {
        // Sets the pace of both the log and the shutdown: a signal is noticed when the current
        // pass ends, after about 200 ms at most.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        auto requests = server.Requests();
        for (; seen < requests.size(); ++seen)
            std::cout << requests[seen].method << " " << requests[seen].path << " -> " << requests[seen].status
                      << std::endl;
    }
    hub.Stop();
    server.Stop();
    return 0;
}
