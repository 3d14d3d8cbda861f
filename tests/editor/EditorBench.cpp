// Figures for the editor's text area (medians of repeated runs, printed; nothing is asserted):
// opening and laying out a 2,000-line RTF dictation, writing it back, and typing into it, in the
// text area alone and in the editor window.
#include "Median.h"
#include "editor/RichEdit.h"
#include "editor/RtfReader.h"
#include "editor/TForm_richedit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// As the rich edit control writes a dictation: a red gap and a sentence mark on every line.
std::string DictationRtf(int lines) {
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fmodern"
                      "\\fprq1\\fcharset0 Courier New;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}"
                      "\r\n\\viewkind4\\uc1\\pard\\f0\\fs28 ";
    for (int i = 0; i < lines; ++i)
        rtf += "Der Igel \\'b7\\cf1 sucht\\cf0\\'b7  im Laub nach K\\'e4fern " + std::to_string(i) +
               ".\\'b6\\par\r\n";
    return rtf + "}\r\n";
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = 9;
    const std::string rtf = DictationRtf(2000);

    std::vector<double> read, open, write;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        (void)ReadRtf(rtf);
        read.push_back(t.nsecsElapsed() / 1e6);

        RichEdit edit;
        edit.resize(900, 700);
        edit.show();
        t.restart();
        edit.SetRtfText(rtf);
        (void)edit.LineCount(); // the whole text laid out
        QApplication::processEvents();
        open.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        (void)edit.RtfText();
        write.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("2,000-line RTF (%zu bytes): read %.1f ms, open and lay out %.1f ms, write %.1f ms "
                "(medians of %d)\n",
                rtf.size(), Median(read), Median(open), Median(write), runs);

    // Typing: a key event to the character in the document and the area repainted.
    RichEdit edit;
    edit.resize(900, 700);
    edit.show();
    edit.SetRtfText(rtf);
    QTextCursor middle(edit.document());
    middle.setPosition(edit.document()->characterCount() / 2);
    edit.setTextCursor(middle);
    edit.ensureCursorVisible();
    QApplication::processEvents();
    std::vector<double> keys;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer t;
        t.start();
        QTest::keyClick(&edit, i % 20 == 19 ? Qt::Key_Return : Qt::Key_A);
        edit.viewport()->repaint();
        keys.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(keys.begin(), keys.end());
    std::printf("typing in the 2,000-line text: median %.2f ms, p90 %.2f ms per key (200 keys)\n",
                Median(keys), keys[keys.size() * 9 / 10]);

    // The same in the editor window, where every key also colours the gaps, shows the state and
    // the caret position and enables the actions.
    TForm_richedit window;
    window.SetStartArgument({});
    window.fileToOpen.clear();
    window.Show();
    RichEdit* area = window.TextArea();
    area->SetRtfText(rtf);
    QTextCursor inWindow(area->document());
    inWindow.setPosition(area->document()->characterCount() / 2);
    area->setTextCursor(inWindow);
    area->ensureCursorVisible();
    QApplication::processEvents();
    std::vector<double> windowKeys;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer t;
        t.start();
        QTest::keyClick(area, i % 20 == 19 ? Qt::Key_Return : Qt::Key_A);
        area->viewport()->repaint();
        windowKeys.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(windowKeys.begin(), windowKeys.end());
    std::printf("typing in the editor window with the 2,000-line text: median %.2f ms, p90 %.2f ms "
                "per key (200 keys)\n",
                Median(windowKeys), windowKeys[windowKeys.size() * 9 / 10]);
    area->document()->setModified(false);
    window.close();
    return 0;
}
