#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace carrom {

// A dump ready to be sent: its file name and the enciphered container as UTF-8 bytes.
struct DumpFileAttachment {
    std::string dumpName;
    std::vector<uint8_t> dumpFile;
};

}  // namespace carrom
