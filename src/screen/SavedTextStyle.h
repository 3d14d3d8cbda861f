#pragma once
// Keeps the graphics plane's colour, text style and justification for a scope: a line drawn in
// passing (a help line, a prompt, a marked character) leaves the exercise text's style as it was.
#include "GraphicsStyles.h"
#include "ScreenState.h"

class SavedTextStyle {
  public:
    SavedTextStyle()
        : colour_(Screen().ColorNumber), font_(Screen().FontNumber), size_(Screen().TextSize),
          horizontal_(Screen().JustifyH), vertical_(Screen().JustifyV) {}
    ~SavedTextStyle() {
        SetColor(colour_);
        SetTextStyle(font_, 0, size_);
        SetTextJustify(horizontal_, vertical_);
    }
    SavedTextStyle(const SavedTextStyle&) = delete;
    SavedTextStyle& operator=(const SavedTextStyle&) = delete;

  private:
    int colour_, font_, size_, horizontal_, vertical_;
};
