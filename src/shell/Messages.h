#pragma once
// The few plain messages of the shell and the help page.
#include <string>

// A message box with an OK button; an empty text shows a line break.
void ShowText(const std::string& text);
// Opens the help page "html\index.htm" of the program folder; false when there is none or no
// viewer took it.
bool ShowHelp(const std::string& topicKind);
