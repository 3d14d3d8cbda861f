#include "FormatTools.h"

#include <QMainWindow>

FormatTools::FormatTools(RichEdit*, QMainWindow* window) : QObject(window) {}

void FormatTools::FillMenu(QMenu*) {}

void FormatTools::LoadTemplates(const std::string&) {}

void FormatTools::SaveTemplates(const std::string&) {}

void FormatTools::SetWordColourFile(const std::string&) {}
