#pragma once
// The one error the font tool throws: bad input, an impossible edit or a failed file operation.
// The message is meant for the user as it stands.
#include <stdexcept>

class FontToolError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
