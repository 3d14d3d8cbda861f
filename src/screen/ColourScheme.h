#pragma once
// The colour scheme of the trainer screens: readable text by default, the classic colours when
// the settings store says "Allgemein"/"Farben" = "klassisch".
#include <string>

bool ClassicColoursChosen();
void StoreClassicColours(bool classic);
