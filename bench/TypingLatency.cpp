// Key press to the typed character drawn, in the real trainer: the program runs from a copy of
// the built program folder with "weiter automatisch" set; "words" types a word exercise in the
// finger trainer (mode 6 on a folder holding only word lists, with speech), "dictation" types a
// dictation with its sentences spoken while the keys come. Each time the trainer waits for a
// key the expected character is posted to the window a few milliseconds later; the time from
// posting to the first paint after the character was taken is collected, and the time from a
// key taken to the trainer waiting for the next one (sounds started and stopped on the way).
// Usage: bench_typing words|dictation [KEYS]   (under Xvfb: xvfb-run -s "-screen 0 1920x1080x24")
// Prints the median, the 90th percentile and the maximum in microseconds; then the resident
// memory after the first unit and at the end, the units typed, and the joined sound files
// still in "tempwav" (those of the unit being spoken at most).
#include "TimedWindow.h"
#include "common/CodePage.h"
#include "common/ProgramPaths.h"
#include "screen/ClickRegions.h"
#include "screen/Clock.h"
#include "screen/KeyInput.h"
#include "speech/SpeechState.h"
#include "trainer/RunTrainer.h"
#include "trainer/TrainerState.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

namespace {

// A program folder whose "Diktate" holds only the one folder the first file is taken from.
bool MakeProgramFolder(const QString& folder, const QString& texts) {
    const QDir built(ZELVORIN_PROGRAM_DIR);
    QDir().mkpath(folder + "/Diktate");
    for (const QFileInfo& e : built.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = folder + "/" + e.fileName();
        if (e.fileName() == "Diktate")
            continue;
        if (e.fileName() == "sounds"
                ? !QFile::link(e.absoluteFilePath(), target)
                : QProcess::execute("cp", {"-r", e.absoluteFilePath(), target}) != 0)
            return false;
    }
    if (!QFile::link(built.filePath("Diktate/" + texts), folder + "/Diktate/" + texts))
        return false;
    // Fourteen option lines: speech on, weiter automatisch (line 11).
    QFile opt(folder + "/tastatur.opt");
    if (!opt.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    opt.write("0\r\n1\r\n0\r\n1\r\n0\r\n00W\r\n0\r\n0\r\n1\r\n1\r\n1\r\n0\r\n0\r\n1\r\n");
    return true;
}

long ResidentKiB() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

struct MemoryFigures {
    long afterFirstUnit = -1;
    int units = 0;
};

void Report(std::vector<qint64> v, std::vector<qint64> ready, bool dictation, const QString& folder,
            const MemoryFigures& memory) {
    const long atEnd = ResidentKiB();
    const auto joined =
        QDir(folder + "/Programm/tempwav").entryList(QDir::Files | QDir::NoDotAndDotDot).size();
    QDir(folder).removeRecursively(); // links only: the built sounds stay
    if (v.empty())
        std::_Exit(1);
    std::sort(v.begin(), v.end());
    const auto at = [&](double q) {
        return static_cast<long long>(v[static_cast<size_t>(q * (v.size() - 1))]);
    };
    std::printf(
        "%s: key to typed character drawn, %zu keys (us): median %lld  p90 %lld  max %lld\n",
        dictation ? "dictation, sentences spoken" : "word exercise", v.size(), at(0.5), at(0.9),
        static_cast<long long>(v.back()));
    std::sort(ready.begin(), ready.end());
    if (!ready.empty())
        std::printf(
            "key taken to the next key wait, %zu keys (us): median %lld  p90 %lld  max %lld\n",
            ready.size(), static_cast<long long>(ready[ready.size() / 2]),
            static_cast<long long>(ready[(ready.size() - 1) * 9 / 10]),
            static_cast<long long>(ready.back()));
    std::printf("resident memory: %ld KiB after the first unit, %ld KiB after %d units (%+ld KiB); "
                "joined sound files in tempwav: %lld\n",
                memory.afterFirstUnit, atEnd, memory.units, atEnd - memory.afterFirstUnit,
                static_cast<long long>(joined));
    std::fflush(stdout);
    // The run is left in the middle: the nested trainer is not unwound.
    std::_Exit(0);
}

class Typist : public KeyWaitListener {
  public:
    Typist(QWidget* window, std::deque<QChar> start, int keys)
        : window_(window), start_(std::move(start)), keys_(keys) {
        clock.start();
    }
    void BeforeKeyWait() override {
        if (takenAt >= 0)
            ready.push_back(clock.nsecsElapsed() / 1000 - takenAt);
        takenAt = -1;
        const auto& t = Trainer();
        if (!start_.empty()) {
            const QChar c = start_.front();
            start_.pop_front();
            Post(c, 50);
            return;
        }
        if (t.unitCounter != lastUnit_) {
            lastUnit_ = t.unitCounter;
            if (++memory.units == 2)
                memory.afterFirstUnit = ResidentKiB();
        }
        if (sent >= keys_)
            Report(latencies, ready, dictation, folder, memory);
        if (IsDrill(t.exerciseKind) || t.unit.expected == 0)
            return;
        Post(FromWindows1252(std::string(1, static_cast<char>(t.unit.expected))).at(0), 3);
    }
    void KeyRead(unsigned char, bool) override {
        taken = true;
        if (postedAt >= 0)
            takenAt = clock.nsecsElapsed() / 1000;
        xAtRead = Trainer().unit.x;
    }
    void Painted() {
        // The character has been drawn once the running x has moved on.
        if (postedAt >= 0 && taken && Trainer().unit.x != xAtRead) {
            latencies.push_back(clock.nsecsElapsed() / 1000 - postedAt);
            postedAt = -1;
        }
    }

    std::vector<qint64> latencies;
    std::vector<qint64> ready;
    MemoryFigures memory;
    bool dictation = false;
    QString folder;
    int sent = 0;

  private:
    void Post(QChar c, int afterMs) {
        QTimer::singleShot(afterMs, window_, [this, c] {
            taken = false;
            postedAt = start_.empty() ? clock.nsecsElapsed() / 1000 : -1;
            if (start_.empty())
                ++sent;
            QCoreApplication::postEvent(
                window_, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c)));
        });
    }
    QWidget* window_;
    std::deque<QChar> start_;
    int keys_;
    QElapsedTimer clock;
    qint64 postedAt = -1;
    qint64 takenAt = -1;
    bool taken = false;
    int xAtRead = 0;
    int lastUnit_ = -1;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const bool dictation = argc > 1 && std::strcmp(argv[1], "dictation") == 0;
    const int keys = argc > 2 ? std::atoi(argv[2]) : 300;
    QTemporaryDir tmp;
    const QString folder = tmp.path() + "/Programm";
    if (!MakeProgramFolder(folder, dictation ? "Klasse 3" : "2-Wort\u00fcbungen")) {
        std::fprintf(stderr, "bench_typing: cannot make the program folder\n");
        return 1;
    }
    SetProgramFolder(ToWindows1252(folder));
    Speech().processPending = [] { CurrentClock().ProcessPending(); };
    TimedWindow window([] { RunTrainer(); });
    // Finger trainer, mode 6 started by its digit twice; or the dictation trainer.
    Typist typist(&window, dictation ? std::deque<QChar>{'d'} : std::deque<QChar>{'f', '6', '6'},
                  keys);
    typist.dictation = dictation;
    typist.folder = tmp.path();
    window.painted = [&] { typist.Painted(); };
    AddKeyWaitListener(&typist);
    InitClickRegions("zelvorin");
    window.ShowOnMonitor();
    return app.exec();
}
