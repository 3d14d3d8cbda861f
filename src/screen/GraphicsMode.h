#pragma once
// Entering and leaving the 640x480 graphics plane.
#include <string>

// Enters graphics mode; mode 1 makes Write fill each cell's background (opaque text).
void InitGraph(int mode);
// InitGraph(0); the arguments of the DOS graphics library are ignored.
void InitGraphDefault(int driver, int mode, const std::string& path);
// Back to the 80x25 text screen; the next Window or TextBackground clears it.
void CloseGraph();
// Only marks text mode, drawing state stays as it is.
void LeaveGraphMode();
