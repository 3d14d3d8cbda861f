#pragma once
// Paths as the system writes them: Windows-1252, '\' separators, relative to the program folder.
#include <string>

// Folder of the program file (the executable's folder) in Windows-1252 with '/' separators and
// a trailing '/'. Every function here takes '\' and '/' alike as separators.
std::string ProgramFolder();
// The program file's name, with and without its extension: a copy of the program under another
// name has its own settings and start-up click regions.
std::string ProgramFileName();
std::string ProgramName();
// Tests and tools point the program folder elsewhere; an empty text restores the real one.
void SetProgramFolder(const std::string& folder);

// Paths with a drive colon, network paths ("\\server") and native absolute paths: they do not
// depend on the program folder.
bool IsAbsolutePath(const std::string& path);
// Absolute paths stay as they are; others are taken relative to the program folder ("\x" too),
// climbing for each leading "..\".
std::string ResolveProgramPath(const std::string& path);
// Up to and including the last separator before the final character; empty when there is none.
std::string ParentFolder(const std::string& path);
// Adds '/' unless the text ends in a separator; an empty text stays empty.
std::string WithTrailingBackslash(const std::string& text);
// Path relative to the folder base, letter case ignored, with one "..\" per folder of base that
// path leaves; path unchanged when the two share no leading folder.
std::string RelativePath(const std::string& base, const std::string& path);
// A path with "/" written as "\\", as lists and the trainer store it.
std::string Backslashed(std::string path);
// The path without the extension of its last component.
std::string WithoutExtension(const std::string& path);
