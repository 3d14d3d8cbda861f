#include "PlaceholderFile.h"

#include "common/FileLayer.h"
#include "speech/WaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Moves from to to unless to exists; false with errno EEXIST when it does.
bool MoveNoReplace(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the flag: a hard link fails on an existing name as well.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

bool NativeNameFits(const QString& native) {
    return QFile::encodeName(QFileInfo(native).fileName()).size() <=
           static_cast<qsizetype>(MaxFileNameBytes);
}

} // namespace

bool FileNameFits(const std::string& path) {
    return NativeNameFits(NativePath(path));
}

PlaceholderResult WritePlaceholder(const std::string& path) {
    // The file layer resolves the name without regard to letter case, as the sound lookup
    // finds recordings: "hallo.wav" stands for "Hallo.wav".
    const QString native = NativePath(path);
    if (!NativeNameFits(native))
        return PlaceholderResult::NameTooLong;
    if (QFileInfo(native).isFile())
        return PlaceholderResult::Exists;
    QTemporaryFile temporary(QFileInfo(native).absolutePath() + "/.placeholder-XXXXXX");
    const std::string header = NewWaveHeader(22050, false);
    if (!temporary.open() ||
        temporary.write(header.data(), static_cast<qint64>(header.size())) !=
            static_cast<qint64>(header.size()) ||
        !temporary.flush())
        return PlaceholderResult::Failed;
    temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ReadGroup | QFileDevice::ReadOther);
    temporary.close();
    if (!MoveNoReplace(QFile::encodeName(temporary.fileName()), QFile::encodeName(native)))
        return errno == EEXIST ? PlaceholderResult::Exists : PlaceholderResult::Failed;
    temporary.setAutoRemove(false); // moved: nothing left to remove
    return PlaceholderResult::Written;
}
