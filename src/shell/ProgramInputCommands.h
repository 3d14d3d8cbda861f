#pragma once
// F10 opens the program-speed dialog; a still click becomes the key of its click region.
#include "screen/InputState.h"

class ProgramInputCommands : public InputCommands {
  public:
    void SpeedKey() override;
    int ClickToKey(int x, int y) override;
};
