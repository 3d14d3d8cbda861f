/*
 * Carries out the editor's sound commands on the window's text area. Each command takes a
 * TextLines snapshot, which is the raw text split into file lines. It maps the caret to one of
 * those lines and builds that line's sound file path from the folder named after the text's file
 * and a name made from the line's text. Speech, questions and messages go through replaceable
 * std::function members that the constructor sets. Testing installs an application-wide event
 * filter and walks the lines, waiting in nested event loops that a key press or a left click ends.
 * Recording starts the external recorder as a child QProcess, kept in the window's recorderProcess
 * until it finishes, fails to start or the window closes.
 */
#include "SoundFolderTools.h"

#include "FileLines.h"
#include "LineSoundName.h"
#include "PlaceholderFile.h"
#include "RichEdit.h"
#include "TForm_richedit.h"
#include "common/CodePage.h"
#include "common/DataPlaces.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "screen/SoundCalls.h"
#include "speech/TextSoundName.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// Times in milliseconds. Every fifth visited line, the view scrolls five steps with ScrollStepMs
// between them, which adds up to 500 ms.
constexpr int ScrollStepMs = 100;
constexpr int LinePauseMs = 200;
constexpr int RecorderCloseMs = 1000;

// ShortcutOverride is included so that a key pressed during the test cannot trigger the window's
// shortcuts.
bool IsKeyEvent(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease ||
           type == QEvent::ShortcutOverride;
}

// Why a folder cannot be made, in the words a teacher understands: the first missing
// component is made once more to learn the system's reason.
QString FolderFailure(const QString& native) {
    // Walks up the path until a part of it exists. `missing` ends as the topmost part that does
    // not exist: for /a/b/c where only /a exists, existing is /a and missing is /a/b. The loop
    // also stops once path() no longer shortens the string.
    QString existing = native;
    QString missing;
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        missing = existing;
        existing = QFileInfo(existing).path();
        if (existing == missing)
            break;
    }
    // If the nearest existing part is a file, that alone is the reason.
    if (!QFileInfo(existing).isDir())
        return QString("\xE2\x80\x9E%1\xE2\x80\x9C ist kein Ordner").arg(existing);
    // errno is cleared first. If mkdir succeeds now, the folder it made is removed again and no
    // reason can be given.
    errno = 0;
    if (!missing.isEmpty() && ::mkdir(QFile::encodeName(missing).constData(), 0777) == 0) {
        ::rmdir(QFile::encodeName(missing).constData());
        return "unbekannter Fehler";
    }
    switch (errno) {
    case EACCES:
    case EPERM:
    case EROFS:
        return QString("keine Schreibrechte in %1").arg(existing);
    case ENAMETOOLONG:
        return "ein Name ist zu lang";
    case ENOSPC:
    case EDQUOT:
        return "kein Platz auf dem Datentr\xC3\xA4ger";
    default:
        return QString::fromLocal8Bit(std::strerror(errno));
    }
}

// Line numbers are shown counting from 1, so {0, 4} gives "1, 5".
QString LineList(const std::vector<int>& lines) {
    QStringList numbers;
    for (int line : lines)
        numbers << QString::number(line + 1);
    return numbers.join(", ");
}

} // namespace

SoundFolderTools::SoundFolderTools(TForm_richedit& window) : window_(window) {
    speak = [](const std::string& text, const std::string& soundName) {
        SpeakText(text, 0, soundName, " ", true, "wav");
    };
    speakQueued = [](const std::string& text, const std::string& soundName) {
        SpeakTextQueued(text, 0, soundName, " ", true, "wav");
    };
    // Returns true only when Yes is chosen. Closing the box any other way counts as No.
    askYesNo = [this](const QString& caption, const QString& question) {
        QMessageBox box(QMessageBox::Warning, caption, question, QMessageBox::Yes | QMessageBox::No,
                        &window_);
        box.button(QMessageBox::Yes)->setText("Ja");
        box.button(QMessageBox::No)->setText("Nein");
        return box.exec() == QMessageBox::Yes;
    };
    tell = [this](const QString& message) {
        QMessageBox::information(&window_, QApplication::applicationDisplayName(), message);
    };
    beep = [] { QApplication::beep(); };
}

// The recorder QProcess has this object as its parent and is deleted with it, so the window's
// pointer to it is cleared here.
SoundFolderTools::~SoundFolderTools() {
    // The recorder processes are ours and go with us (ending a running one).
    if (window_.recorderProcess && window_.recorderProcess->parent() == this)
        window_.recorderProcess = nullptr;
}

void SoundFolderTools::Install(EditorCommands& commands) {
    commands.makeSoundFolder = [this] { MakeSoundFolder(); };
    commands.testSounds = [this] { TestSounds(); };
    commands.recordSound = [this] { RecordSound(); };
    commands.playLine = [this] { PlayLine(); };
    commands.closeRecorder = [this] { CloseRecorder(); };
    commands.recorderMayClose = [this] { return RecorderMayClose(); };
}

std::string SoundFolderTools::SoundName() const {
    return TextSoundName(DataFolderOf(window_.currentFile()), window_.currentFile());
}

std::string SoundFolderTools::TextSoundFolder() const {
    return RecordingRoot(window_.soundRoot) + SoundName();
}

// Builds a fresh snapshot on each call. A line out of range gives an empty string.
std::string SoundFolderTools::LineText(int line) const {
    return ToWindows1252(TextLines(*window_.TextArea()).Text(line));
}

// The start and length of each FileLine are positions in `raw`, and SelectLine uses them directly
// as cursor positions in the document.
SoundFolderTools::TextLines::TextLines(const RichEdit& edit)
    : raw(edit.document()->toRawText()), lines(FileLines(raw)) {}

QString SoundFolderTools::TextLines::Text(int line) const {
    if (line < 0 || line >= Count())
        return {};
    const FileLine& l = lines[static_cast<std::size_t>(line)];
    return raw.mid(l.start, l.length);
}

void SoundFolderTools::SelectLine(const TextLines& text, int line) {
    if (line < 0 || line >= text.Count())
        return;
    const FileLine& l = text.lines[static_cast<std::size_t>(line)];
    RichEdit* edit = window_.TextArea();
    QTextCursor cursor(edit->document());
    cursor.setPosition(l.start);
    cursor.setPosition(l.start + l.length, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

int SoundFolderTools::CaretLine(const TextLines& text) const {
    return FileLineOf(text.lines, window_.TextArea()->textCursor().position());
}

// Collapses the selection to its start, so the caret stays where the selected line began.
void SoundFolderTools::ClearSelection() {
    RichEdit* edit = window_.TextArea();
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(cursor.selectionStart());
    edit->setTextCursor(cursor);
}

// A negative line means the caret's line. It is selected so the teacher can see which line the
// file belongs to.
std::string SoundFolderTools::SoundFileForLine(const std::string& folder, int line) {
    const TextLines text(*window_.TextArea());
    if (line < 0) {
        line = CaretLine(text);
        SelectLine(text, line);
    }
    return SoundFile(folder, text.Text(line));
}

// An empty folder means the text's own sound folder. Parts are joined with a backslash.
std::string SoundFolderTools::SoundFile(const std::string& folder, const QString& line) const {
    return (folder.empty() ? TextSoundFolder() : folder) + "\\" +
           LineSoundName(ToWindows1252(line));
}

void SoundFolderTools::MakeSoundFolder() {
    // The folder is named after the text's file: a text without one would fill "Unbenannt".
    if (window_.currentFile() == TForm_richedit::NewFileName) {
        if (!askYesNo("Soundordner",
                      "Der Soundordner tr\u00E4gt den Namen der Textdatei: bitte den Text zuerst "
                      "speichern.\nJetzt speichern?") ||
            !window_.FileSave() || window_.currentFile() == TForm_richedit::NewFileName)
            return;
    }
    const std::string folder = TextSoundFolder();
    const QString shown = NativePath(folder);
    // When the folder already exists and the answer is Yes, existing placeholders are kept,
    // because Exists counts as success below.
    if (FolderExists(folder)) {
        const QString question = "Den Soundordner f\xC3\xBCr " + QFileInfo(shown).fileName() +
                                 "\ngibt es bereits\nNeue Sounds hinzuf\xC3\xBCgen?";
        if (!askYesNo("Warnung", question))
            return;
    }
    if (!CreateFolders(folder)) {
        tell("Der Soundordner " + shown + " kann nicht erstellt werden: " + FolderFailure(shown));
        return;
    }
    std::vector<int> tooLong;
    const TextLines text(*window_.TextArea());
    for (int line = 0; line < text.Count(); ++line) {
        const std::string file = SoundFile(folder, text.Text(line));
        switch (WritePlaceholder(file)) {
        case PlaceholderResult::Written:
        case PlaceholderResult::Exists:
            break;
        // A name that is too long only skips that line. The lines are listed together once the
        // loop ends.
        case PlaceholderResult::NameTooLong:
            tooLong.push_back(line);
            break;
        // A write failure ends the loop at this line and reports it instead of the success
        // message.
        case PlaceholderResult::Failed:
            // What was written so far stays; without this the teacher would not know.
            tell("In den Soundordner " + shown + " kann nicht geschrieben werden" +
                 (QFileInfo(shown).isWritable() ? QString() : QString(" (keine Schreibrechte)")) +
                 QString("\nZeile %1 und die folgenden haben keinen Platzhalter.").arg(line + 1));
            return;
        }
    }
    QString message = shown + " wurde erstellt!";
    if (!tooLong.empty())
        message +=
            "\nOhne Platzhalter, weil der Dateiname l\xC3\xA4nger als 255 Bytes w\xC3\xA4re: "
            "Zeile " +
            LineList(tooLong);
    tell(message);
}

void SoundFolderTools::PlayLine() {
    const TextLines text(*window_.TextArea());
    const int line = CaretLine(text);
    SelectLine(text, line);
    speak(ToWindows1252(text.Text(line)), SoundName());
    ClearSelection();
}

// Wait and processEvents run nested event loops in which this command could start again;
// `testing_` makes a second start return at once.
void SoundFolderTools::TestSounds() {
    if (testing_)
        return;
    RichEdit* edit = window_.TextArea();
    testing_ = true;
    stopTest_ = false;
    qApp->installEventFilter(this);
    // Keys reach the text again however the test ends.
    struct Finish {
        SoundFolderTools& tools;
        ~Finish() {
            tools.ClearSelection();
            qApp->removeEventFilter(&tools);
            tools.testing_ = false;
        }
    } finish{*this};
    const std::string soundName = SoundName();
    // The keys are taken away while the test runs: the text stays as it is.
    const TextLines lines(*edit);
    const int first = FileLineOf(lines.lines, edit->LineStart(edit->FirstVisibleLine()));
    int visited = 0;
    for (int line = std::max(0, first); !stopTest_ && line < lines.Count(); ++line) {
        // `visited` counts every line, skipped ones included, so the view scrolls on the 5th,
        // 10th, 15th line and so on.
        if (++visited % 5 == 0)
            for (int step = 0; step < 5 && !stopTest_; ++step) {
                ScrollOneLine();
                Wait(ScrollStepMs);
            }
        const std::string text = ToWindows1252(lines.Text(line));
        // Empty lines, a single blank and the one-byte line compared here are passed over without
        // being selected or spoken.
        if (stopTest_ || text.empty() || text == "\xB6" || text == " ")
            continue;
        SelectLine(lines, line);
        speakQueued(text, soundName);
        // Input that arrived while the line was spoken reaches the filter now.
        QCoreApplication::processEvents();
        if (!stopTest_)
            Wait(LinePauseMs);
        // Closing the window ends the test at the next line.
        if (!window_.isVisible())
            break;
    }
}

// Scrolls by the pixel offset of the next visual line's top, and by at least one pixel so the view
// always moves. A negative start means there is no further line.
void SoundFolderTools::ScrollOneLine() {
    RichEdit* edit = window_.TextArea();
    const int next = edit->LineStart(edit->FirstVisibleLine() + 1);
    if (next < 0)
        return;
    QTextCursor cursor(edit->document());
    cursor.setPosition(next);
    QScrollBar* bar = edit->verticalScrollBar();
    bar->setValue(bar->value() + std::max(1, edit->cursorRect(cursor).top()));
}

// Blocks in the event loop (no polling); a key or a click ends the wait at once.
void SoundFolderTools::Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    waitLoop_ = &loop;
    loop.exec();
    waitLoop_ = nullptr;
}

void SoundFolderTools::StopTest() {
    stopTest_ = true;
    if (waitLoop_)
        waitLoop_->quit();
}

// The filter sees events for every object in the application. Only key events aimed at the window
// or its children are swallowed. A left click on any widget stops the test, but the click still
// reaches its target.
bool SoundFolderTools::eventFilter(QObject* watched, QEvent* event) {
    if (!testing_)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool inWindow = widget && (widget == &window_ || window_.isAncestorOf(widget));
    if (inWindow && IsKeyEvent(event->type())) {
        // Every key is taken away from the text area and its shortcuts: it only stops the test.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            StopTest();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && widget)
        StopTest(); // the click itself goes on to where it was aimed
    return false;
}

// Checks run in this order: the sound folder exists, no recorder is open, the program exists, and
// the file name fits. Each failure beeps and explains. SoundFileForLine also selects the caret's
// line.
void SoundFolderTools::RecordSound() {
    const std::string file = SoundFileForLine({}, -1);
    if (!FolderExists(ParentFolder(file))) {
        beep();
        tell("Bitte zuerst den Soundordner erstellen!");
        return;
    }
    const std::string program = ProgramFolder() + RecorderName;
    if (window_.recorderProcess) {
        beep();
        tell("Die Aufnahme ist schon offen. Die n\u00E4chste beginnt, wenn sie geschlossen ist.");
        return;
    }
    if (!FileExistsSafe(program)) {
        beep();
        tell("Das Aufnahmeprogramm fehlt: " + NativePath(program));
        return;
    }
    if (!FileNameFits(file)) {
        beep();
        tell("Diese Zeile ist zu lang f\xC3\xBCr einen Dateinamen (mehr als 255 Bytes).");
        return;
    }
    // The arguments carry the window's size, its native id and the target file, together with
    // fixed values.
    auto* process = new QProcess(this);
    process->setProgram(NativePath(program));
    process->setArguments({"10", "-1", "-1", QString::number(window_.width()),
                           QString::number(window_.height()), "0", QString::number(window_.winId()),
                           NativePath(file)});
    process->setWorkingDirectory(NativePath(ProgramFolder()));
    // Only FailedToStart is handled here as an end. Any other error returns without forgetting the
    // process.
    connect(process, &QProcess::finished, this, [this, process] { RecorderEnded(process); });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        RecorderEnded(process);
        // RecorderEnded only schedules deletion, so `process` can still be read in this handler.
        const QFileInfo file(process->program());
        tell("Das Aufnahmeprogramm " + process->program() + " lie\u00DF sich nicht starten" +
             (file.isExecutable() ? ": " + process->errorString()
                                  : QString(": es ist nicht ausf\u00FChrbar")) +
             ".");
    });
    // Stored before start(), so a failure reported while starting already finds this process in
    // the window.
    window_.recorderProcess = process;
    process->start();
}

// The recorder's end stands for its "finished" message: the editor forgets it.
void SoundFolderTools::RecorderEnded(QProcess* process) {
    // The comparison keeps an older process from clearing the pointer to a newer one. deleteLater
    // is used because this runs inside the process's own signal.
    if (window_.recorderProcess == process)
        window_.recorderProcess = nullptr;
    process->deleteLater();
}

bool SoundFolderTools::RecorderMayClose() {
    const QProcess* process = window_.recorderProcess;
    // With no recorder, or one that has already stopped, the window may close without asking.
    if (!process || process->state() == QProcess::NotRunning)
        return true;
    return askYesNo(
        "Aufnahme",
        "Die Aufnahme ist noch offen. Was dort noch nicht gespeichert ist, geht "
        "verloren, wenn der Editor jetzt schlie\u00DFt.\nEditor trotzdem schlie\u00DFen?");
}

void SoundFolderTools::CloseRecorder() {
    QProcess* process = window_.recorderProcess;
    // The pointer is cleared first, so a later finished signal finds no match in RecorderEnded and
    // only schedules deletion. waitForFinished blocks the editor for at most RecorderCloseMs.
    window_.recorderProcess = nullptr;
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    // A moment to save and end; one that hangs is left to end by itself (or with the program).
    process->waitForFinished(RecorderCloseMs);
}
