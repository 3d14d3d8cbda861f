/*
 * Decides where the program's files are read and written: ResolveProgramPath gives the
 * installation's path, and when the program folder cannot be written WritablePath moves anything
 * below it to the same relative place under the user data folder. ProgramFolderWritable caches its
 * answer per folder under a mutex, and all other functions here rely on that one cached test. The
 * class folder comes in only for DataFolderOf, SoundRoots and RecordingRoot.
 */
#include "DataPlaces.h"

#include "ClassFolder.h"
#include "CodePage.h"
#include "FileLayer.h"
#include "ProgramPaths.h"

#include <QStandardPaths>
#include <mutex>
#include <optional>

namespace {

// The cache holds a single folder; asking for a different program folder tests again and replaces
// it.
std::mutex writableMutex;
std::string testedFolder;   // guarded by writableMutex
bool testedWritable = true; // guarded by writableMutex

// The part of an absolute path below the program folder; nullopt when it lies elsewhere.
std::optional<std::string> BelowProgramFolder(const std::string& path) {
    const std::string folder = ProgramFolder();
    std::string relative = RelativePath(folder, path);
    // Both an unchanged path and one climbing out with ".." are taken as lying outside the program
    // folder.
    if (relative == path || relative.starts_with(".."))
        return std::nullopt;
    return relative;
}

} // namespace

// A plain prefix test on the text: "/usr/share/x/" matches, "/usrlocal/" does not.
bool SystemInstallation(const std::string& folder) {
    // The package manager owns what lies there: an administrator running the program (who may
    // write anywhere) must not leave files behind that removing the package would not take.
    for (const char* system : {"/usr/", "/opt/"})
        if (folder.starts_with(system))
            return true;
    return false;
}

std::string UserDataFolder() {
    return SystemPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                      "/Q.K./" + FromWindows1252(ProgramName()) + "/");
}

bool ProgramFolderWritable() {
    const std::string folder = ProgramFolder();
    std::lock_guard lock(writableMutex);
    if (folder != testedFolder) {
        // A folder that does not exist yet has nothing to protect: it is made where it is named.
        testedWritable =
            !SystemInstallation(folder) && (FolderWritable(folder) || !FolderExists(folder));
        testedFolder = folder;
    }
    return testedWritable;
}

void ForgetProgramFolderWritable() {
    // Clears the folder name that ProgramFolderWritable compares its current folder against.
    std::lock_guard lock(writableMutex);
    testedFolder.clear();
}

std::string WritablePath(const std::string& path) {
    const std::string resolved = ResolveProgramPath(path);
    if (ProgramFolderWritable())
        return resolved;
    const auto relative = BelowProgramFolder(resolved);
    // A path outside the program folder is returned as resolved even when the installation is
    // read-only.
    if (!relative)
        return resolved;
    return UserDataFolder() + *relative;
}

std::string ReadablePath(const std::string& path) {
    const std::string resolved = ResolveProgramPath(path);
    if (ProgramFolderWritable())
        return resolved;
    const std::string own = WritablePath(path);
    // own equal to resolved means the path lay outside the program folder, so there is no other
    // place to look.
    if (own != resolved && (FileExistsSafe(own) || FolderExists(own)))
        return own;
    return resolved;
}

std::vector<std::string> ReadableFolders(const std::string& folder) {
    const std::string resolved = ResolveProgramPath(folder);
    std::vector<std::string> folders;
    // The user's copy is pushed first so that listings see it before the installation's.
    if (!ProgramFolderWritable()) {
        const std::string own = WritablePath(folder);
        if (own != resolved && FolderExists(own))
            folders.push_back(own);
    }
    folders.push_back(resolved);
    return folders;
}

std::string DataFolderOf(const std::string& file) {
    const std::string path = ResolveProgramPath(file);
    // The user data folder is tried before the class folder and an empty class folder is skipped;
    // any other path falls back to the program folder.
    for (const std::string& folder : {UserDataFolder(), ClassFolder()}) {
        if (folder.empty())
            continue;
        const std::string relative = RelativePath(folder, path);
        if (relative != path && !relative.starts_with(".."))
            return folder;
    }
    return ProgramFolder();
}

std::vector<std::string> SoundRoots(const std::string& folder) {
    std::vector<std::string> roots = ReadableFolders(folder);
    const ShareState share = ClassFolderState();
    // Unset and Missing leave the share out.
    if (share == ShareState::ReadOnly || share == ShareState::Writable) {
        const std::string shared = ClassFolder() + folder;
        if (FolderExists(shared))
            roots.insert(roots.end() - 1, shared);
    }
    return roots;
}

std::string RecordingRoot(const std::string& folder) {
    if (ClassFolderState() == ShareState::Writable) {
        const std::string shared = ClassFolder() + folder;
        // A share folder not created yet is still taken; an existing one only when it is writable,
        // otherwise WritablePath decides.
        if (!FolderExists(shared) || FolderWritable(shared))
            return shared;
    }
    return WritablePath(folder);
}
