#pragma once
// zelvorin-print: prints a printer file (dot-matrix control codes) as the trainer does, or with
// --worksheet dictation texts as the editor prints them (WorksheetTool.h), on the default
// printer or into a PDF. Paths are relative to the current folder.
#include <ostream>
#include <string>
#include <vector>

// args without the program name, as given (UTF-8); the exit status: 0 printed (on a printer: the
// print service took the job), 1 the file is (a text) missing, unreadable or empty, or printing
// failed ("Der Ausdruck ist fehlgeschlagen: <reason>" on err for a printer), 2 a wrong command
// line.
int RunPrintTool(const std::vector<std::string>& args, std::ostream& err);
