/*
 * Parses the recorder's arguments. Options starting with "--" come first, followed by exactly
 * eight positional arguments, of which the first three and the sixth must be the fixed texts 10,
 * -1, -1 and 0. Width, height and handle must be plain decimal numbers, and the file name may
 * arrive wrapped in quotes, which are removed. Any other form gives nullopt.
 */
#include "RecorderCommandLine.h"

namespace {

// Plain decimal digits with an optional leading minus: no blanks, no "+", no hexadecimal.
bool IsDecimal(const QString& text) {
    const qsizetype start = text.startsWith(u'-') ? 1 : 0;
    // A bare "-" or an empty text fails here. More than 20 digits is rejected outright, and toInt
    // or toULongLong then reject values that do not fit.
    if (text.size() <= start || text.size() > start + 20)
        return false;
    for (qsizetype i = start; i < text.size(); ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    return true;
}

std::optional<int> Size(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    // IsDecimal rules out the blanks and "+" that toInt would accept. A negative number passes
    // IsDecimal but fails the value check.
    return IsDecimal(text) && ok && value >= 0 ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<RecorderCommandLine> ParseRecorderCommandLine(const QStringList& arguments) {
    RecorderCommandLine line;
    qsizetype at = 0;
    // Options end at the first argument without "--". Because "-1" has only one dash, the
    // positional arguments start there.
    for (; at < arguments.size() && arguments[at].startsWith(u"--"); ++at) {
        const QString& option = arguments[at];
        if (option.startsWith(u"--test-record-ms=")) {
            // 17 is the length of "--test-record-ms=". Zero is rejected because it means "not
            // automatic".
            const auto ms = Size(option.mid(17));
            if (!ms || *ms == 0)
                return std::nullopt;
            line.testRecordMs = *ms;
        } else if (option == u"--test-trim") {
            line.testTrim = true;
        } else if (option.startsWith(u"--test-screenshot=") && option.size() > 18) {
            line.testScreenshot = option.mid(18);
        } else {
            return std::nullopt;
        }
    }
    const QStringList rest = arguments.mid(at);
    if (rest.size() != 8 || rest[0] != u"10" || rest[1] != u"-1" || rest[2] != u"-1" ||
        rest[5] != u"0")
        return std::nullopt;
    const auto width = Size(rest[3]);
    const auto height = Size(rest[4]);
    bool handleOk = false;
    line.handle = rest[6].toULongLong(&handleOk);
    if (!width || !height || !handleOk || !IsDecimal(rest[6]))
        return std::nullopt;
    line.width = *width;
    line.height = *height;
    line.file = rest[7];
    // Example: "\"Zeile 3.wav\"" becomes Zeile 3.wav. A lone quote character is too short to be
    // stripped and is rejected below.
    if (line.file.size() >= 2 && line.file.startsWith(u'"') && line.file.endsWith(u'"'))
        line.file = line.file.mid(1, line.file.size() - 2);
    if (line.file.isEmpty() || line.file.contains(u'"') || line.file.endsWith(u'/'))
        return std::nullopt;
    return line;
}

QString RecorderUsage() {
    return QStringLiteral("usage: vozadevore 10 -1 -1 WIDTH HEIGHT 0 HANDLE \"FILE.wav\"");
}
