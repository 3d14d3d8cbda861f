#pragma once
// Where the program's own files live. Run from a folder the user may write (the build folder, a
// copy in the home folder) everything stays beside the program. Installed read-only, whatever
// the program writes goes to the user's data folder with the same relative layout, and reads
// look there first, then in the installation.
#include <string>
#include <vector>

// $XDG_DATA_HOME/Q.K./<program name>/ in the system's form (Windows-1252, '/' separators,
// trailing '/'); the learner history lives there too.
std::string UserDataFolder();
// A folder the system's packages install into (below /usr/ or /opt/): never written, even by
// a user who could.
bool SystemInstallation(const std::string& folder);
// Whether the user may create files in the program folder and it is no system installation;
// asked once per program folder.
bool ProgramFolderWritable();
// Asks again at the next use: for tests that change a folder's rights.
void ForgetProgramFolderWritable();
// For writing: a path relative to the program folder (or lying inside it) in the installation
// when that is writable, otherwise the same place below the user's data folder. Other absolute
// paths stay as they are.
std::string WritablePath(const std::string& path);
// For reading: the user's copy when the installation is read-only and the copy exists (file or
// folder), otherwise the installation's.
std::string ReadablePath(const std::string& path);
// Every existing folder for a program-relative folder, the user's first: listings show what the
// user saved beside what came with the installation. The installation's folder is always given.
std::vector<std::string> ReadableFolders(const std::string& folder);

// The folder a program file lies in as far as its place goes: the user's data folder, the class
// folder or the program folder. A text's recordings are named relative to it.
std::string DataFolderOf(const std::string& file);

// The recordings' roots ("Sounds\" and the like) in the order a recording is looked up: the
// user's, the class folder's when it is reachable, the installation's. Existing folders only,
// except the installation's, which is always given.
std::vector<std::string> SoundRoots(const std::string& folder);
// Where new recordings go: the class folder's when it is set and writable, otherwise
// WritablePath(folder).
std::string RecordingRoot(const std::string& folder);
