#pragma once
#include <string>

// Today's date; weekday 0 = Sunday (German weekday names); dateText "dd.mm.yyyy".
void GetToday(int& year, int& month, int& day, int& weekday, std::string& dateText);
