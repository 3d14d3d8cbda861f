#pragma once
// A shared library opened with dlopen when first needed instead of linked to the program, so
// that it and what it pulls in cost nothing at start. Its functions are looked up by name.
#include <QString>

class RuntimeLibrary {
  public:
    // Opens `file` (a soname or a path), its symbols kept to itself.
    explicit RuntimeLibrary(const char* file);
    ~RuntimeLibrary();
    RuntimeLibrary(const RuntimeLibrary&) = delete;
    RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;

    // Looks up the function `name`; a missing one is left null and becomes the failure.
    template <class Function> void Resolve(Function& function, const char* name) {
        function = reinterpret_cast<Function>(Symbol(name));
    }

    // Whether the library opened and every Resolve found its function.
    bool Loaded() const { return failure_.isEmpty(); }
    // Why not, in German (the first reason only); empty when loaded.
    const QString& Failure() const { return failure_; }

  private:
    void* Symbol(const char* name);

    QString file_;
    void* handle_ = nullptr;
    QString failure_;
};
