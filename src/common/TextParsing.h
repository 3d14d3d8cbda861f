#pragma once
// Small parsing helpers over Windows-1252 text.
#include <string>
#include <vector>

int SplitText(const std::string& text, const std::string& separator, std::vector<std::string>& list,
              bool keepSeparator);
int LeadingNumber(const std::string& text, int fallback);
// Position of the first "=" outside double quotes, or npos.
std::size_t AssignmentPosition(const std::string& text);
// text in double quotes when it holds a blank or a comma and is not quoted already.
std::string QuoteIfNeeded(const std::string& text);
std::string NameOfAssignment(const std::string& text, bool quote);
std::string ValueOfAssignment(const std::string& text, bool quote);
std::string CommaItem(const std::string& text, int index, bool quote);
std::string DisplayFileName(const std::string& path);
std::string FilterExtension(const std::string& filter, int index);
// Letter case counts: "Hund.TXT" keeps ".TXT" when ".txt" is stripped.
std::string StripSuffix(const std::string& text, const std::string& suffix);
