#pragma once

#include "source/dialog/QtPage.h"
#include "vel/kor/WideChar.h"

#include <QLibrary>
#include <QString>

namespace vel::host {

// Loads the page module at run time and finds its entry point.
class ModuleLoader
{
public:
    using GetInterfaceFunction = variable::dialog::QtPage* (*)(const kor::WideChar*);

    // The module next to the program, or where it is installed beside it.
    static QString defaultPath();

    bool load(const QString& path, QString* error);
    // A new page of the module, with one reference the caller owns; null on failure.
    variable::dialog::QtPage* newPage() const;

private:
    QLibrary m_library;
    GetInterfaceFunction m_getInterface = nullptr;
};

} // namespace vel::host
