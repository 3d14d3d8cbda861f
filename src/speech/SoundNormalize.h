#pragma once
// How a text is prepared before its recordings are looked up: characters that cannot appear in
// a file name become "#".
#include <string>

// The trainer's lookup: "¶" and "·" are deleted, forbidden characters become "#"; unless
// keepBlanks, "#" at both ends and dots at the end are dropped and the text is trimmed.
std::string NormalizeSoundText(const std::string& text, bool keepBlanks);
// The older lookups: forbidden characters, "·" and "¶" become "#"; with stripHashes, "#" at both
// ends are deleted.
std::string NormalizePlainText(const std::string& text, bool stripHashes);
// "A B" becomes "B A" for a text with exactly one blank that is not its last character.
std::string SwapTwoWords(const std::string& text);
