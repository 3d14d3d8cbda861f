/*
 * Reads whole files into memory and replaces files by writing a temporary sibling with a random
 * hex suffix and renaming it over the target. Every failure throws a FontToolError naming the
 * path, and a failed write removes its temporary file.
 */
#include "BinaryFile.h"

#include "FontToolError.h"

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

std::string ReadBinaryFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw FontToolError("cannot read " + path.string() + ": not a file");
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Only a hard stream error or a file that never opened counts as failure; reaching the end
    // sets eof and fail, which is expected after a full read.
    if (in.bad() || !in.is_open()) {
        throw FontToolError("cannot read " + path.string());
    }
    return bytes;
}

void WriteBinaryFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    std::ostringstream suffix;
    suffix << ".tmp-" << std::hex << std::random_device{}();
    std::filesystem::path temporary = path;
    temporary += suffix.str();

    std::error_code error;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            throw FontToolError("cannot write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        // Copied first, because the cleanup remove below reuses error and replaces its message.
        const std::string reason = error.message();
        std::filesystem::remove(temporary, error);
        throw FontToolError("cannot write " + path.string() + ": " + reason);
    }
}
