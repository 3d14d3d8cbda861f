#pragma once
// Unwinds the whole trainer back to the main window, which restarts or ends it. Code on the way
// may clean up but must rethrow.
#include <exception>

class AbortError : public std::exception {
  public:
    const char* what() const noexcept override { return "trainer aborted"; }
};
