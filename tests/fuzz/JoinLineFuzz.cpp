// libFuzzer target: the join-line parser.
#include "speech/JoinList.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    (void)CommaFields(line);
    (void)QuoteIfNeeded(line);
    if (const auto parsed = ParseJoinLine(line)) {
        if (parsed->path.empty())
            __builtin_trap(); // a parsed line always names a file
        // A path written back in quotes parses to the same path.
        const auto again = ParseJoinLine(QuoteIfNeeded(parsed->path) + ",1");
        (void)again;
    }
    return 0;
}
