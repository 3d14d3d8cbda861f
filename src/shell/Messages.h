#pragma once
// The few plain messages of the shell and the help page.
#include <QString>
#include <string>

// A message box with an OK button; an empty text shows a line break.
void ShowText(const std::string& text);
// The help page "html\index.htm" as it resolves in the program folder (native, absolute),
// whether or not it is there.
QString HelpPagePath();
// Opens the help page in the desktop's browser. When the page is missing or no browser took
// it, a message box says so and where the page is (or belongs); false then.
bool ShowHelp(const std::string& topicKind);
