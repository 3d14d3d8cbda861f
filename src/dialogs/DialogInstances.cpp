/*
 * Keeps one query dialog and one speed dialog, each made on first use under the owner given to
 * CreateDialogs; CreateDialogs drops any earlier pair, so the next access builds them under the
 * new owner.
 */
#include "DialogInstances.h"

#include "TF_startsetup.h"
#include "TForm_abfrage.h"

#include <memory>

namespace {
QWidget* owner = nullptr;
std::unique_ptr<TForm_abfrage> query;
std::unique_ptr<TF_startsetup> speed;
} // namespace

void CreateDialogs(QWidget* o) {
    owner = o;
    query.reset();
    speed.reset();
}

void DestroyDialogs() {
    query.reset();
    speed.reset();
    owner = nullptr;
}

TForm_abfrage& QueryDialog() {
    if (!query) {
        query = std::make_unique<TForm_abfrage>(owner);
        query->placeOver = owner;
    }
    return *query;
}

TF_startsetup& SpeedSetupDialog() {
    if (!speed)
        speed = std::make_unique<TF_startsetup>(owner);
    return *speed;
}
