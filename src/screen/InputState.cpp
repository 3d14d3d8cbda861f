#include "InputState.h"

InputState& Input() {
    static InputState state;
    return state;
}
