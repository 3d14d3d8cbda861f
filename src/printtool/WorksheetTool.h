#pragma once
// zelvorin-print --worksheet: dictation texts (plain or RTF) printed as worksheets, each from a
// new page, through the editor's worksheet printing, with the print options saved in the program
// folder's "Printopt.dfm" (the start values without one). There is no window: the texts are laid
// out as the editor lays them out on a 1920-pixel-wide screen at 96 dpi.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// texts and pdf as given on the command line (UTF-8, relative to the current folder); without
// pdf the default printer through the print service. The exit status: 0 printed, 1 a text missing
// or unreadable, or printing failed: no printer, no print service, a refused job or a PDF that
// could not be written (nothing is printed when a text is missing).
int PrintWorksheets(const std::vector<std::string>& texts, const std::optional<std::string>& pdf,
                    std::ostream& err);
