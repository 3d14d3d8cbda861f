#pragma once
// Per-user settings: ~/.config/Q.K./<program file name>.ini (ProgramFileName), sections as
// groups, string values.
#include <string>

void WriteRegistryString(const std::string& subKey, const std::string& section,
                         const std::string& name, const std::string& value);
std::string ReadRegistryString(const std::string& subKey, const std::string& section,
                               const std::string& name, const std::string& fallback);
int ReadRegistryInteger(const std::string& subKey, const std::string& section,
                        const std::string& name, int fallback);
