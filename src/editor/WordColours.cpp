/*
 * Parse turns the word-colour text into (word, name) pairs. Show looks up one template per word,
 * or the single removing template, and applies it to every case-sensitive whole-word match in the
 * document. All of this happens inside one bulk update and one undo step, and the caller's
 * selection is restored afterwards.
 */
#include "WordColours.h"

#include "CodePage.h"
#include "FileLayer.h"
#include "RichEdit.h"
#include "TemplateStyle.h"
#include "TextList.h"

#include <QTextCursor>
#include <QTextDocument>
#include <unordered_map>

namespace WordColours {

// Each line is split at its first "=" only: "a=b=c" gives the word "a" and the name "b=c".
Entries Parse(const std::string& text) {
    Entries entries;
    for (const std::string& line : SplitLines(text)) {
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            entries.emplace_back("", line); // no word: nothing to find
        else
            entries.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    return entries;
}

std::optional<Entries> ReadFile(const std::string& path) {
    const auto bytes = ReadSmallFile(path, ListFileLimit);
    if (!bytes)
        return std::nullopt;
    return Parse(DecodeTextFileBytes(*bytes));
}

int Show(RichEdit& editor, const FormatTemplates& table, const Entries& entries, bool show) {
    std::unordered_map<std::string, std::string> firstValue;
    for (const auto& [word, name] : entries)
        firstValue.try_emplace(word, name);
    // Removal uses one template for every word. Without a template named with the prefix, Show
    // returns 0 and leaves the document untouched.
    const int remover = show ? -1 : table.FindNamePrefix(RemovingPrefix);
    if (!show && remover < 0)
        return 0;

    int formatted = 0;
    QTextDocument* doc = editor.document();
    const QTextCursor selection = editor.textCursor();
    // Ends the update and puts the selection back however the loop ends.
    struct Bulk {
        RichEdit& editor;
        QTextCursor selection;
        QTextCursor edit;
        Bulk(RichEdit& e, const QTextCursor& s) : editor(e), selection(s), edit(e.document()) {
            editor.BeginBulkUpdate();
            edit.beginEditBlock(); // one undo step
        }
        ~Bulk() {
            edit.endEditBlock();
            editor.setTextCursor(selection);
            editor.EndBulkUpdate();
        }
    } bulk(editor, selection);
    for (const auto& [word, ignored] : entries) {
        if (word.empty())
            continue;
        const int row = show ? table.FindNamePrefix(firstValue[word]) : remover;
        // A negative row means no template was found, so the word's occurrences stay as they are.
        if (row < 0)
            continue;
        const FormatTemplate& style = table.Record(row);
        const QString text = FromWindows1252(word);
        QTextCursor found(doc);
        while (true) {
            found = doc->find(text, found,
                              QTextDocument::FindCaseSensitively | QTextDocument::FindWholeWords);
            if (found.isNull())
                break;
            TemplateStyle::Apply(found, style);
            ++formatted;
            found.clearSelection(); // the search goes on after the occurrence
        }
    }
    return formatted;
}

} // namespace WordColours
