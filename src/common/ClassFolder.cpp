/*
 * Reads the class folder from the settings and classifies it, so callers can decide whether to
 * list or write there.
 */
#include "ClassFolder.h"

#include "FileLayer.h"
#include "ProgramPaths.h"
#include "SettingsStore.h"
#include "Trim.h"

std::string ClassFolder() {
    const std::string folder = Trim(ReadRegistryString("", "Klasse", "Ordner", ""));
    return WithTrailingBackslash(folder);
}

ShareState ClassFolderState() {
    // The checks run as empty, existing, writable, so a share that cannot be reached is never
    // reported as read-only.
    const std::string folder = ClassFolder();
    if (folder.empty())
        return ShareState::Unset;
    if (!FolderExists(folder))
        return ShareState::Missing;
    return FolderWritable(folder) ? ShareState::Writable : ShareState::ReadOnly;
}

std::string ShareStateNote(ShareState state) {
    switch (state) {
    case ShareState::Missing:
        return " (nicht erreichbar)";
    case ShareState::ReadOnly:
        return " (nur lesen)";
    // Writable and Unset both fall here and get no note.
    default:
        return {};
    }
}
