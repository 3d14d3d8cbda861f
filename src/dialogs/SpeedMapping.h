#pragma once
// The program-speed track bar: positions 0 to 50 and the factor they stand for.

double SpeedFactorForPosition(int position);
int PositionForSpeedFactor(double factor);
