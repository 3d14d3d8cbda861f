#pragma once
// A program folder installed read-only for the lifetime of the object, with the user's data
// folder in a temporary folder of its own (a name with an umlaut and mixed letter case).
#include "ReadOnlyFolder.h"
#include "common/CodePage.h"
#include "common/DataPlaces.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <optional>
#include <string>

class ReadOnlyInstallation {
  public:
    explicit ReadOnlyInstallation(const QString& programFolder)
        : savedDataHome_(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(DataHome()));
        folder_.emplace(programFolder);
        ForgetProgramFolderWritable();
    }
    ~ReadOnlyInstallation() {
        folder_.reset();
        qputenv("XDG_DATA_HOME", savedDataHome_);
        ForgetProgramFolderWritable();
    }
    ReadOnlyInstallation(const ReadOnlyInstallation&) = delete;
    ReadOnlyInstallation& operator=(const ReadOnlyInstallation&) = delete;

    // False where folder rights are not enforced (the caller skips).
    bool enforced() const { return !folder_->writable(); }
    // $XDG_DATA_HOME of the user.
    QString DataHome() const { return home_.path() + "/Eigene Dätén"; }
    // The user's data folder of the program, native with a trailing '/'.
    QString UserFolder() const { return FromWindows1252(UserDataFolder()); }

  private:
    QByteArray savedDataHome_;
    QTemporaryDir home_;
    std::optional<ReadOnlyFolder> folder_;
};
