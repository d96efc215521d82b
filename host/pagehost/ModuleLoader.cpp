/*
 * Finds the shared library that makes the pages, loads it and hands out pages through its single
 * entry point. load has to succeed before newPage can give a page; until an entry point is found,
 * newPage answers null.
 */
#include "pagehost/ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vel::host {

QString ModuleLoader::defaultPath()
{
#if defined(_WIN32)
    const QString name = QStringLiteral("alarming.dll");
#else
    const QString name = QStringLiteral("libalarming.so");
#endif
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {here.filePath(name), here.filePath(QStringLiteral("../lib/alarming/") + name)})
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    // Neither place has the file: the path beside the program is given all the same, so that
    // load's error can name it.
    return here.filePath(name);
}

bool ModuleLoader::load(const QString& path, QString* error)
{
    m_library.setFileName(path);
    if (!m_library.load()) {
        *error = QCoreApplication::translate("vel::host::ModuleLoader", "Cannot load the page module %1: %2")
                     .arg(path, m_library.errorString());
        return false;
    }
    // The symbol is looked up by its plain name, so the module has to export it with C linkage.
    m_getInterface = reinterpret_cast<GetInterfaceFunction>(m_library.resolve("GetInterface"));
    if (!m_getInterface) {
        *error = QCoreApplication::translate("vel::host::ModuleLoader", "%1 is no page module: it has no GetInterface")
                     .arg(path);
        return false;
    }
    return true;
}

variable::dialog::QtPage* ModuleLoader::newPage() const
{
    variable::dialog::QtPage* page = m_getInterface ? m_getInterface(VEL_WIDE("vel.variable.dialog.Page")) : nullptr;
    if (page)
        page->addRef();
    return page;
}

} // namespace vel::host
