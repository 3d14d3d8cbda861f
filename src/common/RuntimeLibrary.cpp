/*
 * Wraps dlopen and dlsym: the constructor opens the library, Symbol looks up names, and the
 * destructor closes any handle.
 */
#include "RuntimeLibrary.h"

#include <dlfcn.h>

RuntimeLibrary::RuntimeLibrary(const char* file) : file_(QString::fromLocal8Bit(file)) {
    handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        failure_ = QString("Die Bibliothek %1 l\u00E4sst sich nicht laden (%2).")
                       .arg(file_, QString::fromLocal8Bit(dlerror()));
}

RuntimeLibrary::~RuntimeLibrary() {
    if (handle_)
        dlclose(handle_);
}

void* RuntimeLibrary::Symbol(const char* name) {
    void* symbol = handle_ ? dlsym(handle_, name) : nullptr;
    // Only the first failure is kept, so a failed open is not replaced by a text for each later
    // lookup.
    if (!symbol && failure_.isEmpty())
        failure_ = QString("In der Bibliothek %1 fehlt die Funktion %2.").arg(file_, name);
    return symbol;
}
