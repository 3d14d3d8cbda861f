/*
 * Runs poppler's command-line tools as child processes and parses their standard output into what
 * the printing tests check: layout text, the page count from pdfinfo, word boxes with their page
 * from the bounding-box output, and bold runs from the XML output. Every reader goes through
 * PopplerOutput, so a tool that is missing, hangs or exits non-zero gives an empty string, and the
 * callers then report no words, no runs or a page count of -1.
 */
#pragma once
// Reading a printed PDF back with poppler's tools: text, word boxes, bold runs, page count.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

inline QString PopplerOutput(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    // A timeout after 30 seconds and a non-zero exit both give the same empty result.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString PdfLayoutText(const QString& pdf) {
    return PopplerOutput("pdftotext", {"-layout", pdf, "-"});
}

inline int PdfPages(const QString& pdf) {
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(PopplerOutput("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax;
    int page;
};

inline std::vector<PdfWord> PdfWords(const QString& pdf) {
    std::vector<PdfWord> words;
    const QString xml = PopplerOutput("pdftotext", {"-bbox-layout", pdf, "-"});
    int page = 0;
    // The regex also matches a page start, and matches come in document order, so each word gets
    // the number of page elements seen before it: words on the first page get 1.
    static const QRegularExpression re("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                       "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)<");
    for (auto it = re.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page")) {
            ++page;
            continue;
        }
        words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble(), page});
    }
    return words;
}

// The runs of text poppler reports as bold.
inline QStringList PdfBoldRuns(const QString& pdf) {
    QStringList runs;
    static const QRegularExpression re("<b>([^<]*)</b>");
    const QString xml = PopplerOutput("pdftohtml", {"-xml", "-i", "-stdout", pdf});
    for (auto it = re.globalMatch(xml); it.hasNext();)
        runs << it.next().captured(1);
    return runs;
}
