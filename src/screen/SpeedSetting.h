#pragma once
// The "Delay" setting of section "Allgemein" (the program speed): its one owner reads, formats
// and writes it.
#include <QString>

// The stored factor; 1 when missing or not a number from 0 to 1000. Either decimal separator.
double ReadSpeedSetting();
// Fixed notation with two decimals and the locale's decimal separator ("1,00").
QString SpeedSettingText(double factor);
void StoreSpeedSetting(double factor);
