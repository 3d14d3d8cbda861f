#include "RichText.h"

QString RichParagraph::PlainText() const {
    QString text;
    for (const RichRun& run : runs)
        text += run.text;
    return text;
}

QString RichDocument::PlainText() const {
    QString text;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            text += u'\n';
        text += paragraphs[i].PlainText();
    }
    return text;
}

void AppendRun(RichParagraph& paragraph, const QString& text, const RichCharFormat& format) {
    if (text.isEmpty())
        return;
    if (!paragraph.runs.empty() && paragraph.runs.back().format == format)
        paragraph.runs.back().text += text;
    else
        paragraph.runs.push_back({text, format});
}
