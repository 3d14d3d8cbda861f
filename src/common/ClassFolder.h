#pragma once
// The class folder: a share mounted on every PC of a class ("[Klasse] Ordner=<path>" in the
// settings), whose "Diktate" and "Sounds" every PC reads and, where allowed, writes.
#include <string>

enum class ShareState { Unset, Missing, ReadOnly, Writable };

// The configured folder with a trailing '/', empty when none is set.
std::string ClassFolder();
// Asked anew at each call: a share comes and goes while the program runs.
ShareState ClassFolderState();
// A short note for a name shown to the user: "" for a usable writable share.
std::string ShareStateNote(ShareState state);
