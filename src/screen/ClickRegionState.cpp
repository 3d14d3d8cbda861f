/*
 * Holds the single process-wide click region record, created on first use.
 */
#include "ClickRegionState.h"

ClickRegionState& Clicks() {
    static ClickRegionState state;
    return state;
}
