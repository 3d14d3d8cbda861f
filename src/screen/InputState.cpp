/*
 * Keeps the single InputState as a function-local static built on the first call, and checks the
 * pending queue for keyboard messages.
 */
#include "InputState.h"

#include <algorithm>

InputState& Input() {
    static InputState state;
    return state;
}

bool InputState::KeyboardPending() const {
    return std::any_of(Pending.begin(), Pending.end(),
                       [](const PendingMessage& m) { return m.IsKeyboard(); });
}

bool InputState::KeyWaiting() const {
    return AbortRequested || !KeyBuffer.empty() || KeyboardPending();
}
