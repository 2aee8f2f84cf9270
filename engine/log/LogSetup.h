#pragma once
#include <filesystem>
#include <string_view>

#include "engine/log/Log.h"

namespace eng {

// Where log lines go and how they look. Patterns are spdlog patterns with one extra flag, "%*": the level
// upper case and padded to five characters (DEBUG, INFO , WARN , ERROR, FATAL).
class LogSetup {
public:
    static constexpr std::string_view ConsolePattern = "[%n] - %v";
    static constexpr std::string_view FilePattern = "%Y-%m-%d %H:%M:%S,%e [%*] [%n] - %v";

    static void SetConsolePattern(std::string_view pattern);
    // Quiet runs (benchmarks) can switch the console off; the file and captures still get every line.
    static void SetConsoleEnabled(bool enabled);

    // Starts the file output: the folder is created, the file emptied, and every line is flushed as it is
    // written. Starting again at the same path changes nothing; another path replaces the output.
    // Returns false (and says so on the console) when the file cannot be opened.
    static bool StartFile(const std::filesystem::path& file, std::string_view pattern = FilePattern);
    static void StopFile();
    static std::filesystem::path FilePath();  // empty without a file output

    // The lowest level that is written, for every logger. Debug unless changed.
    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();
};

}  // namespace eng
