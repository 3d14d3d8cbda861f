#pragma once
// The printer file "LPTB.TXT" beside the program, through which the trainer prints.
#include "printing/PrintFile.h"

#include <string>
#include <string_view>

// The trainer's print line, written by PrintToPrinterFile.
std::string& PrintLine();
// Starts a new printer file (empties it); false when it cannot be written.
bool RewritePrinterFile();
// Writes the print line character by character to the printer file, flushing after each.
bool PrintToPrinterFile();
// Writes text to the printer file as it is; false when it is not open or the write failed.
bool WriteToPrinterFile(std::string_view text);
void ClosePrinterFile();
std::string PrinterFilePath();
// Closes the printer file and prints it on the default printer through the printer-code page
// printer, converting DOS text unless the screen's texts are Windows-coded. No dialog. Printed
// only when the print service accepted the job; otherwise the outcome says why. The job number
// is kept for the callers' sake; there is one printer file.
PrintOutcome PrintPrinterFile(int job);
