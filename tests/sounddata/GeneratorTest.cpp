// The generator run on small text folders of its own: what it writes, what a second run keeps,
// what an edit replaces, and what it leaves alone.
#include "SpeechSynth.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The fixture runs the generator tool against a fresh temporary folder for each test; its texts,
// output, cache and manifest all live there, so runs never touch the build's own sounds.
class Generator : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    // Starts from the build's speech so that only the fixture's new texts are spoken.
    void copyBuildCache() const {
        QDir().mkpath(path("cache"));
        QDirIterator it(QStringLiteral(ZELVORIN_SOUNDLIB_CACHE), {QStringLiteral("*.wav")},
                        QDir::Files);
        while (it.hasNext()) {
            it.next();
            // Only .wav files directly in the cache folder are copied, because the iterator is
            // given no Subdirectories flag.
            QFile::copy(it.filePath(), path("cache/" + it.fileName()));
        }
    }
    QString path(const QString& relative) const { return dir_.filePath(relative); }
    void write(const QString& relative, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    bool exists(const QString& relative) const { return QFile::exists(path(relative)); }
    // Runs the generator; returns its exit code, output in out_.
    int run(const QString& data = QStringLiteral("data")) {
        QProcess p;
        // Every run uses the same sounds, cache and manifest paths, so a later run finds the
        // earlier run's results; only the text folder varies.
        p.start(QStringLiteral(ZELVORIN_SOUNDLIB_TOOL),
                {"--data", path(data), "--out", path("sounds"), "--cache", path("cache"),
                 "--manifest", path("manifest.txt"), "--jobs", "2"});
        // The limit is two minutes; a run that times out counts as a failure, but its exit code is
        // still read.
        EXPECT_TRUE(p.waitForFinished(120000));
        // Both streams are joined, so a failure message shows whatever the tool printed on either.
        out_ = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitCode();
    }

    QTemporaryDir dir_;
    QString out_;
};
} // namespace

// There are three runs on one folder: a first run that writes, an unchanged rerun that must write
// and speak nothing, and a run after one text is edited.
TEST_F(Generator, WritesChangesAndRemovesOnlyItsOwnRecordings) {
    copyBuildCache();
    write("data/Diktate/2-Wortübungen/Tiere.txt", "der Hund\r\nlaufen\r\n");
    write("data/Diktate/Klasse 2/Kurz.txt", "Wo ist der Ball?\xB6\r\n");
    ASSERT_EQ(run(), 0) << out_.toStdString();
    for (const char* file :
         {"sounds/Diktate/Klasse 2/Kurz/Wo ist der Ball.wav", "sounds/2/b/Ball.wav",
          "sounds/2/b/Ball der.wav", "sounds/2/h/Hund der.wav", "sounds/2/l/laufen.wav",
          "sounds/Diktate/2-Wortübungen/Tiere/der Hund.wav",
          "sounds/Diktate/2-Wortübungen/Tiere/Hund der.wav", "sounds/Zeichen/#63.wav",
          "sounds/Z-lautiert/ß.wav", "sounds/Silben/ma.wav", "sounds/3/ma.wav"})
        EXPECT_TRUE(exists(QString::fromUtf8(file))) << file;
    EXPECT_FALSE(exists("sounds/Zeichen/#32.wav"));

    const QString own = QStringLiteral("sounds/Diktate/Klasse 2/Kurz/Eigene Aufnahme.wav");
    // This file was not written by the generator but sits inside one of its output folders; it
    // must survive the later runs.
    write(own, "a teacher's recording");
    // What an interrupted run leaves behind goes with the next run.
    write("sounds/2/h/.writing-99999-Hund.wav", "RIFF");
    write("cache/speaking-99999-0.wav", "RIFF");
    // Same texts, same cache and manifest: nothing may be written or spoken, which shows that the
    // first run's results are reused.
    ASSERT_EQ(run(), 0);
    EXPECT_TRUE(out_.contains(QStringLiteral("(0 written"))) << out_.toStdString();
    EXPECT_TRUE(out_.contains(QStringLiteral(" 0 texts spoken"))) << out_.toStdString();

    // Editing one sentence replaces its recordings: the new ones appear, and the old ones are
    // removed, including the shared word files that only this sentence needed.
    write("data/Diktate/Klasse 2/Kurz.txt", "Wo ist die Katze?\xB6\r\n");
    ASSERT_EQ(run(), 0) << out_.toStdString();
    EXPECT_TRUE(exists("sounds/Diktate/Klasse 2/Kurz/Wo ist die Katze.wav"));
    EXPECT_TRUE(exists("sounds/2/k/Katze die.wav"));
    EXPECT_FALSE(exists("sounds/Diktate/Klasse 2/Kurz/Wo ist der Ball.wav"));
    EXPECT_FALSE(exists("sounds/2/b/Ball.wav"));
    EXPECT_FALSE(QDir(path("sounds/2/b")).exists()) << "emptied folders go too";
    EXPECT_TRUE(exists(own));
    // This file stays because Tiere.txt still needs it.
    EXPECT_TRUE(exists("sounds/2/h/Hund der.wav"));

    // No temporary files are left behind anywhere.
    QDirIterator it(path("."), {QStringLiteral(".*")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    // Any match is a leftover dot file, and its path is printed; the stray files written before
    // the second run must be gone too.
    EXPECT_FALSE(it.hasNext()) << it.next().toStdString();
}

// A data folder without Diktate must make the tool exit with 1 and create no sounds folder at all.
TEST_F(Generator, MissingTextFolderFailsClearlyAndWritesNothing) {
    QDir().mkpath(path("empty"));
    EXPECT_EQ(run(QStringLiteral("empty")), 1);
    EXPECT_TRUE(out_.contains(QStringLiteral("no folder Diktate"))) << out_.toStdString();
    EXPECT_FALSE(exists("sounds"));
}

// SpeechSynth is called directly with a fake speech program that writes only a fragment of a WAV
// header; Prepare must fail and leave nothing in its cache.
TEST_F(Generator, BrokenSpeechOutputStopsWithTheTextAndLeavesNoFile) {
    // A speech program that writes a cut-off WAV file.
    write("fake-espeak",
          "#!/bin/sh\n"
          "while [ $# -gt 0 ]; do\n"
          "  if [ \"$1\" = -w ]; then printf 'RIFF\\044\\0\\0\\0WAVEfmt ' > \"$2\"; fi\n"
          "  shift\n"
          "done\n");
    // Without the execute bit, the synth would fail on the cannot-start path instead of the
    // broken-output one.
    QFile::setPermissions(path("fake-espeak"), QFile::ReadOwner | QFile::ExeOwner);
    SpeechSynth synth(path("fresh-cache").toStdString(), 2, path("fake-espeak").toStdString());
    std::string error;
    EXPECT_FALSE(synth.Prepare({{SpeechText::Style::Word, "Hund"},
                                {SpeechText::Style::Word, "Katze"},
                                {SpeechText::Style::Word, "Maus"}},
                               &error));
    EXPECT_NE(error.find("no usable sound"), std::string::npos) << error;
    EXPECT_TRUE(
        QDir(path("fresh-cache")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    // A program path that does not exist gives a different message, so the two failures can be
    // told apart.
    SpeechSynth missing(path("fresh-cache").toStdString(), 1,
                        path("no-such-program").toStdString());
    EXPECT_FALSE(missing.Prepare({{SpeechText::Style::Word, "Hund"}}, &error));
    EXPECT_NE(error.find("cannot start"), std::string::npos) << error;
}
