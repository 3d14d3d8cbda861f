#pragma once
// F10: the program-speed dialog over the running trainer.
void OpenSpeedDialog();
