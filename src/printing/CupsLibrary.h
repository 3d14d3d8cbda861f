#pragma once
// libcups, loaded at the first print. Linked to the program it would bring some thirty libraries
// (TLS, Kerberos, Avahi, ...) into every start, though only a print job needs them. The headers
// give the functions' types; the library itself is opened with dlopen.
#include "common/RuntimeLibrary.h"

#include <QString>
#include <cups/cups.h>
#include <cups/pwg.h>

class CupsLibrary {
  public:
    // The process's libcups.so.2, loaded by the first call and kept until the process ends.
    static const CupsLibrary& Get();

    // Loads the library `file` (a soname or a path) and looks up every function below.
    explicit CupsLibrary(const char* file);
    CupsLibrary(const CupsLibrary&) = delete;
    CupsLibrary& operator=(const CupsLibrary&) = delete;

    // Whether the library and all its functions were found; otherwise none of them may be called.
    bool Loaded() const { return failure_.isEmpty(); }
    // Why the library is not usable, in German; empty when loaded.
    const QString& Failure() const { return failure_; }

    // The functions a print job needs, named as in libcups.
    decltype(&::cupsAddOption) cupsAddOption = nullptr;
    decltype(&::cupsCancelJob2) cupsCancelJob2 = nullptr;
    decltype(&::cupsCreateJob) cupsCreateJob = nullptr;
    decltype(&::cupsEncryption) cupsEncryption = nullptr;
    decltype(&::cupsFinishDocument) cupsFinishDocument = nullptr;
    decltype(&::cupsFreeDests) cupsFreeDests = nullptr;
    decltype(&::cupsFreeOptions) cupsFreeOptions = nullptr;
    decltype(&::cupsGetDests2) cupsGetDests2 = nullptr;
    decltype(&::cupsGetNamedDest) cupsGetNamedDest = nullptr;
    decltype(&::cupsGetOption) cupsGetOption = nullptr;
    decltype(&::cupsLastError) cupsLastError = nullptr;
    decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
    decltype(&::cupsServer) cupsServer = nullptr;
    decltype(&::cupsSetPasswordCB2) cupsSetPasswordCB2 = nullptr;
    decltype(&::cupsStartDocument) cupsStartDocument = nullptr;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData = nullptr;
    decltype(&::httpClose) httpClose = nullptr;
    decltype(&::httpConnect2) httpConnect2 = nullptr;
    decltype(&::ippErrorString) ippErrorString = nullptr;
    decltype(&::ippPort) ippPort = nullptr;
    decltype(&::pwgMediaForPWG) pwgMediaForPWG = nullptr;

  private:
    RuntimeLibrary library_;
    QString failure_;
};
