#pragma once
// Printing the protocol of a training run: the typed lines and the character statistics.

// Not built yet: the protocol print comes with its own change. Does nothing until then.
void PrintProtocol();
