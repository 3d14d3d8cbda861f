/*
 * Brings a folder of rendered sound files in line with a SoundPlan, using a manifest of
 * fingerprint and path lines to skip recordings that have not changed. Build renders and writes
 * each changed recording, removes files the plan no longer lists, and records in the manifest what
 * now exists. The manifest is written even when the build stops early, so finished files are not
 * rendered again.
 */
#include "LibraryBuilder.h"

#include "AtomicFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <set>

namespace {
QString Native(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), utf8.size());
}
} // namespace

LibraryBuilder::LibraryBuilder(QString root, QString manifestPath)
    : root_(std::move(root)), manifestPath_(std::move(manifestPath)) {}

// A missing or unreadable manifest gives an empty map, so every recording is rendered. Lines
// without a tab, or with an empty fingerprint, are ignored; a repeated path keeps its last
// fingerprint.
std::map<std::string, std::string> LibraryBuilder::ReadManifest() const {
    std::map<std::string, std::string> entries;
    QFile file(manifestPath_);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().chopped(1);
        const qsizetype tab = line.indexOf('\t');
        if (tab > 0)
            entries[line.mid(tab + 1).toStdString()] = line.left(tab).toStdString();
    }
    return entries;
}

bool LibraryBuilder::WriteManifest(const std::map<std::string, std::string>& entries) const {
    std::string text;
    for (const auto& [path, fingerprint] : entries)
        text += fingerprint + '\t' + path + '\n';
    return WriteWholeFile(manifestPath_, text);
}

void LibraryBuilder::RemoveWithEmptyParents(const std::string& path) const {
    const QDir root(root_);
    QFile::remove(root.filePath(Native(path)));
    QString folder = QFileInfo(Native(path)).path();
    // rmdir removes only empty folders, so the climb stops at the first folder that still holds
    // files, or at the top of the relative path.
    while (!folder.isEmpty() && folder != QStringLiteral(".") && root.rmdir(folder))
        folder = QFileInfo(folder).path();
}

bool LibraryBuilder::Build(const SoundPlan& plan, SpeechSynth& synth, Counts* counts,
                           std::string* error) {
    const QDir root(root_);
    // Half-written files of an interrupted run.
    QDirIterator leftovers(root_, {QStringLiteral(".writing-*")}, QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
    while (leftovers.hasNext())
        QFile::remove(leftovers.next());
    const std::map<std::string, std::string> previous = ReadManifest();
    std::map<std::string, std::string> current = previous;
    std::set<std::string> planned;
    bool ok = true;
    for (const Recording& r : plan.recordings()) {
        planned.insert(r.path);
        const std::string fingerprint = r.Fingerprint();
        const QString target = root.filePath(Native(r.path));
        const auto old = previous.find(r.path);
        // A recording is skipped only when its fingerprint is unchanged and the file still exists,
        // so a deleted output is made again.
        if (old != previous.end() && old->second == fingerprint && QFileInfo(target).isFile()) {
            ++counts->unchanged;
            continue;
        }
        Wave wave;
        for (const SoundPiece& piece : r.pieces) {
            if (piece.isGap()) {
                wave.AppendSilence(piece.gapMs);
                continue;
            }
            const Wave* sound = synth.Sound(piece.speech);
            if (!sound) {
                *error = "no speech for \"" + piece.speech.text + "\" in " + r.path;
                ok = false;
                break;
            }
            if (piece.holdMs > 0) {
                // The Wave from synth is copied before Hold, leaving the one synth returned as it
                // was.
                Wave held = *sound;
                held.Hold(piece.holdMs);
                wave.Append(held);
            } else {
                wave.Append(*sound);
            }
        }
        if (!ok)
            break;
        if (!WriteWholeFile(target, wave.Serialize())) {
            *error = "cannot write " + target.toStdString();
            ok = false;
            break;
        }
        // Only a fully written file enters the manifest.
        current[r.path] = fingerprint;
        ++counts->written;
    }
    // Stale files are removed only after a complete run, so a failed run never deletes output.
    if (ok) {
        for (const auto& [path, fingerprint] : previous)
            if (!planned.count(path)) {
                RemoveWithEmptyParents(path);
                current.erase(path);
                ++counts->removed;
            }
    }
    // The manifest is written after a failure too; its error replaces no earlier message.
    if (!WriteManifest(current) && ok) {
        *error = "cannot write " + manifestPath_.toStdString();
        ok = false;
    }
    return ok;
}
