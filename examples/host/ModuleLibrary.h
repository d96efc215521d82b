#pragma once

#include "source/dialog/QtPage.h"

#include <string>

namespace example {

// The page module, loaded at run time, and its one entry point.
class ModuleLibrary
{
public:
    ModuleLibrary() = default;
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    // The path is UTF-8. False with the system's reason in error.
    bool load(const std::string& path, std::string* error);
    // A new page with one reference the caller owns; null if the module has none.
    vel::variable::dialog::QtPage* newPage() const;

private:
    using GetInterfaceFunction = vel::variable::dialog::QtPage* (*)(const vel::kor::WideChar*);

    void* m_handle = nullptr;
    GetInterfaceFunction m_getInterface = nullptr;
};

} // namespace example
