#pragma once
// The program-speed track bar: positions 0 to 50 and the factor they stand for.
#include <QString>

double SpeedFactorForPosition(int position);
int PositionForSpeedFactor(double factor);
// Fixed notation with two decimals and the locale's decimal separator ("1,00").
QString SpeedFactorText(double factor);
