/*
 * Builds and prints the two protocol pages of a finished run. ProtocolPageLines and
 * StatisticsPageLines turn the record in the shared Trainer() state into plain text lines, and
 * each page ends with the publisher footer and a form feed. PrintPage writes one page's lines into
 * a freshly rewritten printer file, each line ended by CRLF, and hands that file to
 * PrintPrinterFile. PrintProtocol sends both pages in turn and, after the second, shows the last
 * reason the print service gave and waits for a key.
 */
#include "ProtocolPrint.h"

#include "TrainerState.h"
#include "common/CodePage.h"
#include "common/Publisher.h"
#include "printing/PrintJob.h"
#include "screen/Colours.h"
#include "screen/KeyInput.h"
#include "screen/PrinterFile.h"
#include "screen/TextScreen.h"
#include "screen/Today.h"

#include <algorithm>
#include <optional>

namespace {

// Nine spaces of left margin go in front of every printed text line, the footer included.
const std::string Indent(9, ' ');
// This is the widest slice of a typed line that one printed row takes (see ProtocolPageLines).
constexpr std::size_t ProtocolWidth = 60;

// "A".."Z", "Ä", "Ö", "Ü", "a".."z", "ä", "ö", "ü", "ß": the rows of charStats.
char RowCharacter(int row) {
    static constexpr char Umlauts[] = "\xC4\xD6\xDC";
    static constexpr char SmallUmlauts[] = "\xE4\xF6\xFC\xDF";
    if (row < 26)
        return static_cast<char>('A' + row);
    if (row < 29)
        return Umlauts[row - 26];
    // Row 30 gives 'a' + 30 - 29 = 'b'; rows from 55 index the four-character array, so row 58
    // takes its last entry.
    if (row < 55)
        return static_cast<char>('a' + row - 29);
    return SmallUmlauts[row - 55];
}

std::string FooterLine() {
    return Indent + PublisherLine();
}

std::string TodayText() {
    const auto& t = Trainer();
    // The date taken at start-up is used first, so both pages carry the same date; only when it is
    // empty is the date read again.
    if (!t.dateText.empty())
        return t.dateText;
    int year = 0, month = 0, day = 0, weekday = 0;
    std::string text;
    GetToday(year, month, day, weekday, text);
    return text;
}

// Writes the page into a new printer file and prints it; nullopt when the printer file could not
// be written.
std::optional<PrintOutcome> PrintPage(const std::vector<std::string>& lines) {
    // Rewriting starts each page from an empty file. On a failed write the file is left open and
    // nullopt comes back, and PrintProtocol then closes it.
    if (!RewritePrinterFile())
        return std::nullopt;
    for (const auto& line : lines)
        if (!WriteToPrinterFile(line) || !WriteToPrinterFile("\r\n"))
            return std::nullopt;
    ClosePrinterFile();
    return PrintPrinterFile(0);
}

// The print service's answer stays until a key is pressed: the screen behind it comes back next.
// Write does not wrap: the message is cut into rows that fit the screen from the window's left
// edge.
void ShowPrintFailure(const QString& reason) {
    constexpr std::size_t Width = 76;
    const std::string text = ToWindows1252(PrintJob::FailureMessage(reason));
    int row = 4;
    // Each 76-character slice gets a space before and after it, so a row is 78 cells wide from
    // column 1, starting at row 4. A 100-character message fills rows 4 and 5, and the prompt goes
    // on row 6.
    for (std::size_t at = 0; at < text.size(); at += Width) {
        std::string line(1, ' ');
        line.append(text, at, Width).push_back(' ');
        GotoXY(1, row++);
        Write(line);
    }
    GotoXY(1, row);
    Write(std::string(" Weiter mit einer Taste "));
    ReadKey();
}

// The trainer of the last run, as the program selection names it.
std::string TrainerName() {
    const auto& t = Trainer();
    if (t.lastRunDictation)
        return "Devededirozod";
    // Outside dictation, program 1 gets one name and every other program number gets the other.
    return t.selectedProgram == 1 ? "Zodavuzeravaz" : "Griffbildschule";
}

} // namespace

std::string NumberField(std::uint16_t value) {
    std::string field;
    // The value 7 gets three leading spaces ("   7") and 1234 gets none; 12345 comes back as five
    // characters, because no test adds padding from 1000 up.
    if (value < 1000)
        field += ' ';
    if (value < 100)
        field += ' ';
    if (value < 10)
        field += ' ';
    return field + std::to_string(value);
}

std::vector<std::string> ProtocolPageLines() {
    const auto& t = Trainer();
    std::vector<std::string> lines = {
        "",
        "",
        Indent + "Griffbildschule  Protokoll  Name:........................",
        "",
        Indent + "Datum: " + TodayText() + "  Datei: " + t.exerciseFileName,
        ""};
    // The last printed entry is typedLineIndex, capped at the last stored entry; with no entries,
    // last is -1 and nothing is printed.
    const int last =
        std::min(t.record.typedLineIndex, static_cast<int>(t.record.typedLines.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        const std::string& entry = t.record.typedLines[static_cast<std::size_t>(i)];
        // An entry longer than 60 characters takes two rows, and the second row holds its next 60
        // characters.
        if (entry.size() > ProtocolWidth) {
            lines.push_back(Indent + entry.substr(0, ProtocolWidth));
            lines.push_back(Indent + entry.substr(ProtocolWidth, ProtocolWidth));
        } else {
            lines.push_back(Indent + entry);
        }
    }
    lines.push_back("");
    lines.push_back(FooterLine());
    // The form feed ends the sheet, so the statistics page starts on a new one.
    lines.push_back("\f");
    return lines;
}

std::vector<std::string> StatisticsPageLines() {
    const auto& t = Trainer();
    // Which run this is, and only the characters that were typed: the page fits one sheet.
    std::vector<std::string> lines = {"",
                                      Indent + TrainerName() + "  Statistik  Datum: " + TodayText(),
                                      Indent + "Datei: " + t.exerciseFileName,
                                      "",
                                      "           Anschl\xE4ge   Richtig     Falsch    Analyse",
                                      ""};
    // Totals are kept in 16 bits, the same range that NumberField takes.
    std::uint16_t all = 0, allCorrect = 0, allWrong = 0;
    for (int row = 0; row < CharStatRows; ++row) {
        const CharStat& stat = t.record.charStats[static_cast<std::size_t>(row)];
        const auto correct = static_cast<std::uint16_t>(stat.correct);
        const auto wrong = static_cast<std::uint16_t>(stat.wrong);
        const auto keys = static_cast<std::uint16_t>(correct + wrong);
        all = static_cast<std::uint16_t>(all + keys);
        allCorrect = static_cast<std::uint16_t>(allCorrect + correct);
        allWrong = static_cast<std::uint16_t>(allWrong + wrong);
        if (stat.correct == 0 && stat.wrong == 0)
            continue;
        lines.push_back(std::string(11, ' ') + RowCharacter(row) + ":   " + NumberField(keys) +
                        std::string(6, ' ') + NumberField(correct) + std::string(5, ' ') +
                        NumberField(wrong) + std::string(4, ' ') + stat.wrongKeys);
    }
    // The 16 spaces equal the 11 spaces, the character and ":   " in front of each row's key
    // count, so the totals stand under their columns.
    lines.push_back(std::string(16, ' ') + NumberField(all) + std::string(6, ' ') +
                    NumberField(allCorrect) + std::string(5, ' ') + NumberField(allWrong));
    lines.push_back("");
    lines.push_back("");
    lines.push_back(FooterLine());
    lines.push_back("\f");
    return lines;
}

void PrintProtocol() {
    QString failure; // the print service's reason for a page it did not take
    // An unwritable file on page 1 is closed and its message uses the colours already set; a page
    // the service refuses only stores its reason for the end.
    if (const auto page = PrintPage(ProtocolPageLines()); !page) {
        ClosePrinterFile();
        GotoXY(30, 4);
        Write(" Druckerdatei kann nicht erstellt werden! ");
    } else if (page->result != PrintResult::Printed) {
        failure = page->reason;
    }

    // Red and yellow are set before page 2, so its message and ShowPrintFailure's text both appear
    // in these colours.
    TextBackground(Colour::Red);
    TextColor(Colour::Yellow);
    GotoXY(57, 9);
    if (const auto page = PrintPage(StatisticsPageLines()); !page) {
        ClosePrinterFile();
        GotoXY(30, 4);
        Write(" Drucker nicht betriebsbereit! ");
    } else if (page->result != PrintResult::Printed) {
        // A refusal here replaces any reason left by page 1, so only one reason is shown.
        failure = page->reason;
    } else {
        // lastKey becomes 'n' and the print line is cleared only after page 2 has printed.
        Trainer().lastKey = 'n';
        PrintLine().clear();
    }
    if (!failure.isEmpty())
        ShowPrintFailure(failure);
}
