#include "CupsLibrary.h"

#include <dlfcn.h>
#include <type_traits>

namespace {

QString Unavailable(const QString& why) {
    return "Der Druckdienst (CUPS) ist nicht verf\u00FCgbar: " + why;
}

} // namespace

const CupsLibrary& CupsLibrary::Get() {
    // Never unloaded: a job's connection may still be closed while the process ends.
    static const CupsLibrary* const library = new CupsLibrary("libcups.so.2");
    return *library;
}

CupsLibrary::CupsLibrary(const char* file) {
    handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        failure_ =
            Unavailable(QString("Die Bibliothek %1 l\u00E4sst sich nicht laden (%2).")
                            .arg(QString::fromLocal8Bit(file), QString::fromLocal8Bit(dlerror())));
        return;
    }
    const auto resolve = [&](auto& function, const char* name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle_, name));
        if (!function && failure_.isEmpty())
            failure_ = Unavailable(QString("In der Bibliothek %1 fehlt die Funktion %2.")
                                       .arg(QString::fromLocal8Bit(file), QString(name)));
    };
#define ZELVORIN_CUPS_RESOLVE(name) resolve(name, #name)
    ZELVORIN_CUPS_RESOLVE(cupsAddOption);
    ZELVORIN_CUPS_RESOLVE(cupsCancelJob2);
    ZELVORIN_CUPS_RESOLVE(cupsCreateJob);
    ZELVORIN_CUPS_RESOLVE(cupsEncryption);
    ZELVORIN_CUPS_RESOLVE(cupsFinishDocument);
    ZELVORIN_CUPS_RESOLVE(cupsFreeDests);
    ZELVORIN_CUPS_RESOLVE(cupsFreeOptions);
    ZELVORIN_CUPS_RESOLVE(cupsGetDests2);
    ZELVORIN_CUPS_RESOLVE(cupsGetNamedDest);
    ZELVORIN_CUPS_RESOLVE(cupsGetOption);
    ZELVORIN_CUPS_RESOLVE(cupsLastError);
    ZELVORIN_CUPS_RESOLVE(cupsLastErrorString);
    ZELVORIN_CUPS_RESOLVE(cupsServer);
    ZELVORIN_CUPS_RESOLVE(cupsSetPasswordCB2);
    ZELVORIN_CUPS_RESOLVE(cupsStartDocument);
    ZELVORIN_CUPS_RESOLVE(cupsWriteRequestData);
    ZELVORIN_CUPS_RESOLVE(httpClose);
    ZELVORIN_CUPS_RESOLVE(httpConnect2);
    ZELVORIN_CUPS_RESOLVE(ippErrorString);
    ZELVORIN_CUPS_RESOLVE(ippPort);
    ZELVORIN_CUPS_RESOLVE(pwgMediaForPWG);
#undef ZELVORIN_CUPS_RESOLVE
}

CupsLibrary::~CupsLibrary() {
    if (handle_)
        dlclose(handle_);
}
