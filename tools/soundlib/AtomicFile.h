#pragma once
// Whole-file writes for build output: the bytes go to a temporary file beside the target, which
// is renamed over it only when complete, so an interrupted build never leaves half a file. No
// sync to disk: the build can always make the files again, and thousands of syncs cost seconds.
#include <QString>
#include <string>

bool WriteWholeFile(const QString& path, const std::string& bytes);
