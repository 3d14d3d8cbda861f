#pragma once
// The editor window's questions with German buttons, whatever translation the program loaded.
#include <QMessageBox>

// Ja / Nein / Abbrechen; Escape cancels.
QMessageBox::StandardButton AskYesNoCancel(QWidget* parent, const QString& text);
// Ja / Nein; Escape says no. True for "Ja".
bool AskYesNo(QWidget* parent, const QString& text, bool yesFirst = true);
