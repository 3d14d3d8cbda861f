#pragma once
// Lines of box frames from the frame bytes of the screen's code page, built piece by piece:
//   FrameLine().Text(" ").Add(Frame::TopLeft).Lines(7).Text(" Titel ").Lines(7)
//       .Add(Frame::TopRight).Text(" ")
#include <string>
#include <string_view>

namespace Frame {
constexpr char TopLeft = '\xDA', TopRight = '\xBF', BottomLeft = '\xC0', BottomRight = '\xD9';
constexpr char Vertical = '\xB3', Horizontal = '\xD0', TeeDown = '\xC2', TeeUp = '\xC1';
constexpr char Shade = '\xB2'; // the shade block of the title pattern
} // namespace Frame

class FrameLine {
  public:
    FrameLine& Add(char byte);
    FrameLine& Text(std::string_view text);
    FrameLine& Lines(int count);  // horizontal frame bytes
    FrameLine& Blanks(int count); // spaces
    const std::string& str() const { return line_; }

  private:
    std::string line_;
};
