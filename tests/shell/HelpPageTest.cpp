// The help page that ShowHelp opens: it is installed where "html\index.htm" resolves, opens
// offline in any browser and has no broken links, pictures or anchors.
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The target of a reference without its fragment; empty for an in-page anchor.
QString TargetPath(const QString& reference) {
    // The part before the first '#' is percent-decoded, so "bilder/b%C3%A4r.png" names the file
    // "bilder/bär.png" on disk; a reference that starts with '#' yields an empty string.
    return QUrl::fromPercentEncoding(reference.section('#', 0, 0).toUtf8());
}

// Collects the values of both id and name attributes, in single or double quotes, as the targets
// an anchor may point to; a value found twice is kept once.
QSet<QString> IdsIn(const QString& html) {
    static const QRegularExpression id(R"(\b(?:id|name)\s*=\s*["']([^"']*)["'])",
                                       QRegularExpression::CaseInsensitiveOption);
    QSet<QString> ids;
    for (const auto& m : id.globalMatch(html))
        ids.insert(m.captured(1));
    return ids;
}

// What is wrong with an HTML page and the files it references, one text per fault.
QStringList ProblemsOf(const QString& pagePath) {
    QStringList problems;
    const QByteArray bytes = ReadAll(pagePath);
    // An empty read stands for a page that cannot be opened, so no other check runs on it.
    if (bytes.isEmpty())
        return {"cannot read " + pagePath};
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString html = utf8.decode(bytes);
    if (utf8.hasError())
        problems << "not valid UTF-8";
    // Browsers look for the declaration in the first 1024 bytes only.
    static const QRegularExpression charset(R"(<meta\s+charset\s*=\s*["']?utf-8["']?\s*/?>)",
                                            QRegularExpression::CaseInsensitiveOption);
    // Only the raw first 1024 bytes are searched, so a declaration that comes later counts as
    // missing.
    if (!charset.match(QString::fromUtf8(bytes.left(1024))).hasMatch())
        problems << "no <meta charset=\"utf-8\"> near the top";
    static const QRegularExpression script("<script\\b", QRegularExpression::CaseInsensitiveOption);
    if (script.match(html).hasMatch())
        problems << "has a script";

    // Duplicates are counted over id attributes alone; a name equal to an id is no fault.
    QSet<QString> ids;
    static const QRegularExpression id(R"(\bid\s*=\s*["']([^"']*)["'])",
                                       QRegularExpression::CaseInsensitiveOption);
    for (const auto& m : id.globalMatch(html))
        if (ids.contains(m.captured(1)))
            problems << "id twice: " + m.captured(1);
        else
            ids.insert(m.captured(1));
    // Replaced by the wider set so that in-page anchors may also target name attributes.
    ids = IdsIn(html);

    const QDir folder = QFileInfo(pagePath).absoluteDir();
    static const QRegularExpression reference(R"(\b(href|src)\s*=\s*["']([^"']*)["'])",
                                              QRegularExpression::CaseInsensitiveOption);
    // Matches a leading URL scheme such as "https:" or a "//" start; either makes the reference
    // not local.
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]*:|^//");
    QStringList cssFiles;
    for (const auto& m : reference.globalMatch(html)) {
        const QString ref = m.captured(2);
        // A bare "#" is treated like an empty reference, not as an anchor to the top.
        if (ref.isEmpty() || ref == "#") {
            problems << "empty " + m.captured(1);
        } else if (scheme.match(ref).hasMatch()) {
            problems << "not local: " + ref;
        } else if (ref.startsWith('#')) {
            // The fragment is percent-decoded before the lookup, as it was for file paths.
            if (!ids.contains(QUrl::fromPercentEncoding(ref.mid(1).toUtf8())))
                problems << "no anchor " + ref;
        } else {
            // Exact letter case: browsers on Linux do not forgive it as the program does.
            const QString target = folder.filePath(TargetPath(ref));
            if (!QFileInfo(target).isFile())
                problems << "missing " + ref;
            else if (target.endsWith(".css", Qt::CaseInsensitive))
                cssFiles << target;
            else if (ref.contains('#') && target.endsWith(".htm", Qt::CaseInsensitive) &&
                     !IdsIn(QString::fromUtf8(ReadAll(target))).contains(ref.section('#', 1)))
                problems << "no anchor " + ref;
        }
    }
    // Captures what url(...) holds, with or without quotes; these paths resolve against the
    // stylesheet's own folder below, not the page's.
    static const QRegularExpression cssUrl(R"(url\(\s*["']?([^"')]*)["']?\s*\))");
    for (const QString& css : cssFiles) {
        const QDir cssFolder = QFileInfo(css).absoluteDir();
        for (const auto& m : cssUrl.globalMatch(QString::fromUtf8(ReadAll(css)))) {
            const QString ref = m.captured(1);
            if (scheme.match(ref).hasMatch())
                problems << "not local in stylesheet: " + ref;
            else if (!QFileInfo(cssFolder.filePath(TargetPath(ref))).isFile())
                problems << "missing in stylesheet: " + ref;
        }
    }
    return problems;
}

TEST(HelpPage, ShowHelpFindsTheInstalledPage) {
    // ResolveProgramPath must run while the built program folder is set, and the empty folder
    // afterwards keeps other tests from resolving against it.
    SetProgramFolder(ZELVORIN_PROGRAM_DIR);
    const std::string page = ResolveProgramPath("html\\index.htm");
    SetProgramFolder("");
    ASSERT_TRUE(FileExistsSafe(page)) << page;
    const QString html = QString::fromUtf8(ReadAll(NativePath(page)));
    EXPECT_TRUE(html.contains("Zodavuzeravaz") && html.contains("Griffbildschule") &&
                html.contains("Devededirozod"));
}

TEST(HelpPage, InstalledPageHasNoBrokenReference) {
    const QString page = QString(ZELVORIN_PROGRAM_DIR) + "/html/index.htm";
    const QStringList problems = ProblemsOf(page);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    // Pictures and a table of contents are what make the page usable; an empty page has no faults.
    const QString html = QString::fromUtf8(ReadAll(page));
    // Minimum counts: five pictures and twenty in-page links, since the reference check alone
    // would pass an empty page.
    EXPECT_GE(html.count("<img "), 5);
    EXPECT_GE(html.count("href=\"#"), 20);
}

// The checker itself finds each kind of fault, so a clean result above means something.
TEST(HelpPage, CheckerFindsEachFault) {
    // Every case shares this head, so each page references s.css and has the anchor "top"; the
    // duplicate-id case relies on that.
    const QByteArray head = "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                            "<link rel=\"stylesheet\" href=\"s.css\"></head><body id=\"top\">";
    struct Case {
        const char* what;
        QByteArray body;
        QByteArray css;
        const char* expected;
    };
    const Case cases[] = {
        {"a clean page", "<a href=\"#top\">x</a><img src=\"bilder/b%C3%A4r.png\">", "", ""},
        {"missing picture", "<img src=\"bilder/weg.png\">", "", "missing bilder/weg.png"},
        {"picture in other case", "<img src=\"Bilder/bär.png\">", "", "missing Bilder/bär.png"},
        {"missing anchor", "<a href=\"#ende\">x</a>", "", "no anchor #ende"},
        {"anchor in other page", "<a href=\"index.htm#nirgends\">x</a>", "",
         "no anchor index.htm#nirgends"},
        {"external picture", "<img src=\"https://example.org/a.png\">", "",
         "not local: https://example.org/a.png"},
        {"script", "<script>alert(1)</script>", "", "has a script"},
        {"duplicate id", "<p id=\"top\">x</p>", "", "id twice: top"},
        {"invalid UTF-8", "<p>M\xFCll</p>", "", "not valid UTF-8"},
        {"stylesheet picture", "", "body { background: url(\"fehlt.png\") }",
         "missing in stylesheet: fehlt.png"},
    };
    for (const Case& c : cases) {
        // A fresh folder per case keeps one case's files from satisfying another's references.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir("bilder"));
        // An empty file: only its existence is checked.
        QFile picture(dir.filePath("bilder/bär.png"));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.close();
        QFile css(dir.filePath("s.css"));
        ASSERT_TRUE(css.open(QIODevice::WriteOnly));
        css.write(c.css);
        css.close();
        QFile page(dir.filePath("index.htm"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(head + c.body + "</body></html>");
        page.close();
        const QStringList problems = ProblemsOf(page.fileName());
        // An empty expectation means no problem at all; otherwise the expected text must be among
        // the problems, and others may appear beside it.
        if (*c.expected == '\0')
            EXPECT_TRUE(problems.isEmpty()) << c.what << ": " << problems.join('\n').toStdString();
        else
            EXPECT_TRUE(problems.contains(QString::fromUtf8(c.expected)))
                << c.what << ": " << problems.join('\n').toStdString();
    }
    // Without the declaration the browser guesses the encoding.
    QTemporaryDir dir;
    QFile page(dir.filePath("index.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    // No stylesheet link either, so the only fault expected concerns the missing charset.
    page.write("<!DOCTYPE html><html><head><title>x</title></head><body></body></html>");
    page.close();
    EXPECT_TRUE(ProblemsOf(page.fileName()).contains("no <meta charset=\"utf-8\"> near the top"));
}

} // namespace
