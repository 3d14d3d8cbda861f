#pragma once
// Printing the protocol of a training run: the typed lines and the character statistics, each
// page written into the printer file and printed on its own.
#include <cstdint>
#include <string>
#include <vector>

// Page 1 (the typed lines), then page 2 (the statistics), each through PrintPrinterFile; page 2
// is tried either way. A page whose printer file cannot be written shows its own message at
// column 30, row 4; a page the print service does not take shows "Der Ausdruck ist
// fehlgeschlagen: <reason>" from row 4 until a key is pressed.
void PrintProtocol();

// A count in four characters (five from 10000), right-aligned; counts are 16-bit.
std::string NumberField(std::uint16_t value);
// The lines of the two pages, without line ends.
std::vector<std::string> ProtocolPageLines();
std::vector<std::string> StatisticsPageLines();
