#pragma once
// The printer file "LPTB.TXT" beside the program, through which the trainer prints.
#include <string>

// The trainer's print line, written by PrintToPrinterFile.
std::string& PrintLine();
// Starts a new printer file (empties it); false when it cannot be written.
bool RewritePrinterFile();
// Writes the print line character by character to the printer file, flushing after each.
bool PrintToPrinterFile();
void ClosePrinterFile();
std::string PrinterFilePath();
