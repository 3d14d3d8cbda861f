#pragma once
// The line list on paper: four entries a row under the title, "Fortsetzung " on further pages.
// One path for the printer and for PDF files.
#include <QFont>
#include <QString>
#include <vector>

class QPrinter;

// False when the job could not be started.
bool PrintLineList(QPrinter& printer, const QString& title, const std::vector<QString>& entries,
                   const QFont& listFont);
