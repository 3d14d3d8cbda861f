#include "ProtocolPrint.h"

void PrintProtocol() {}
