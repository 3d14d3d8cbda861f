#pragma once
// F10: the program-speed dialog over the running trainer.
void OpenSpeedDialog();
// Stores a factor as setting "Delay" of section "Allgemein" (two decimals, locale separator).
void StoreSpeedFactor(double factor);
