#pragma once
// Writes RTF with a small basic set that every common reader understands: \rtf1\ansi
// \ansicpg1252, font and colour tables, \fs, \cf, \b \i \ul \strike, \protect, \pard/\par,
// \li \fi \ri, \ql \qc \qr \qj, \tab, \line, \'xx for Windows-1252 and \uN? for the rest.
#include "RichText.h"

#include <string>

// fallbackFont names the font of runs without one (and of an empty document).
std::string WriteRtf(const RichDocument& document, const QString& fallbackFont = "Courier New");
