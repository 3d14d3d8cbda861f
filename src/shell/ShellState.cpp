/*
 * Hands out the one shell state record, built on the first call and shared by all callers.
 */
#include "ShellState.h"

ShellState& Shell() {
    static ShellState state;
    return state;
}
