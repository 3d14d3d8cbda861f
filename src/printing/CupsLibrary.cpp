#include "CupsLibrary.h"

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

CupsLibrary::CupsLibrary(const char* file) : library_(file) {
#define ZELVORIN_CUPS_RESOLVE(name) library_.Resolve(name, #name)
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
    if (!library_.Loaded())
        failure_ = Unavailable(library_.Failure());
}
