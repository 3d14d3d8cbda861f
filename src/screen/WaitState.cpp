/*
 * Hands out the single process-wide wait record, built on the first call and shared by every
 * caller.
 */
#include "WaitState.h"

WaitState& Timing() {
    static WaitState state;
    return state;
}
