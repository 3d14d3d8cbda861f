#include "TrainingModes.h"

#include "TrainerState.h"
#include "screen/KeyCodes.h"

const std::string& LetterSet(int kind) {
    static const std::string sets[] = {"", "ASDFGHJKL\xD6", "ASDFGHJKL\xD6QWERTZUIOP",
                                       "ASDFGHJKL\xD6QWERTZUIOPYXCVBNM",
                                       "ASDFGHJKL\xD6QWERTZUIOPYXCVBNM\xC4\xDC\xDF"};
    return kind >= 1 && kind <= 4 ? sets[kind] : sets[0];
}

int ChooseTrainingMode(grundschirm&) {
    Trainer().lastKey = Key::Escape;
    return 1;
}
