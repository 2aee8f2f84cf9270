/*
 * Passes each call on to the one LogHub of the process and keeps nothing itself, so settings made
 * from different places meet in the same hub, and the values returned here are the hub's own
 * answers.
 */
#include "engine/log/LogSetup.h"

#include "engine/log/LogHub.h"

namespace eng {

void LogSetup::SetConsolePattern(std::string_view pattern) {
    LogHub::Instance().SetConsolePattern(pattern);
}
void LogSetup::SetConsoleEnabled(bool enabled) {
    LogHub::Instance().SetConsoleEnabled(enabled);
}
bool LogSetup::StartFile(const std::filesystem::path& file, std::string_view pattern) {
    return LogHub::Instance().StartFile(file, pattern);
}
void LogSetup::StopFile() {
    LogHub::Instance().StopFile();
}
std::filesystem::path LogSetup::FilePath() {
    return LogHub::Instance().FilePath();
}
void LogSetup::SetMinLevel(LogLevel level) {
    LogHub::Instance().SetMinLevel(level);
}
LogLevel LogSetup::MinLevel() {
    return LogHub::Instance().MinLevel();
}

}  // namespace eng
