#pragma once
// A private temporary folder for targets whose readers take a path: the input is written to a
// file there before each run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

inline const std::string& FuzzFolder() {
    static const std::string folder = [] {
        std::string pattern = "/tmp/zelvorin-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern + "/";
    }();
    return folder;
}

// The input as the file name in FuzzFolder(); returns its path.
inline std::string WriteFuzzFile(const std::string& name, const std::uint8_t* data,
                                 std::size_t size) {
    const std::string path = FuzzFolder() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out)
        std::abort();
    return path;
}
