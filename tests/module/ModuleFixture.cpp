/*
 * Loads the module through the platform's loader and gives tests a host with one page in it. The
 * entry point is looked up on first use and then shared; newPage takes a page from it with one
 * reference, and build puts that page's widget under parent. The table and box lookups search
 * parent's children, so they find nothing until build has run.
 */
#include "tests/module/ModuleFixture.h"

#include <QCheckBox>
#include <QStackedWidget>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace vel::test {

namespace {

#if defined(_WIN32)
GetInterfaceFunction loadGetInterface()
{
    HMODULE module = LoadLibraryA(ALARMING_MODULE_PATH);
    if (!module) {
        ADD_FAILURE() << "cannot load the module: error " << GetLastError();
        return nullptr;
    }
    return reinterpret_cast<GetInterfaceFunction>(reinterpret_cast<void*>(GetProcAddress(module, "GetInterface")));
}
#else
GetInterfaceFunction loadGetInterface()
{
    void* module = dlopen(ALARMING_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        ADD_FAILURE() << "cannot load the module: " << dlerror();
        return nullptr;
    }
    return reinterpret_cast<GetInterfaceFunction>(dlsym(module, "GetInterface"));
}
#endif

} // namespace

GetInterfaceFunction moduleGetInterface()
{
    // A failed load is kept as well: later calls return the same null without trying again.
    static const GetInterfaceFunction function = loadGetInterface();
    return function;
}

// host is declared before parent, so it is ready here and outlives the widget that points to it.
ModuleFixture::ModuleFixture()
    : parent(std::make_unique<TestHostWidget>(&host, &host.calls))
{
}

ModuleFixture::~ModuleFixture()
{
    // Runs before the members are destroyed, so the page goes while host, store and parent still
    // exist.
    if (page)
        page->release();
}

variable::dialog::QtPage* ModuleFixture::newPage()
{
    variable::dialog::QtPage* created = moduleGetInterface()(VEL_WIDE("vel.variable.dialog.Page"));
    if (created)
        created->addRef();
    return created;
}

void ModuleFixture::build()
{
    page = newPage();
    ASSERT_NE(page, nullptr);
    page->createWidget(parent.get());
    parent->resize(900, 500);
}

QTableView* ModuleFixture::tableView(int index) const
{
    QStackedWidget* tables = stack();
    return tables ? qobject_cast<QTableView*>(tables->widget(index)) : nullptr;
}

QAbstractItemModel* ModuleFixture::tableModel(int index) const
{
    QTableView* view = tableView(index);
    return view ? view->model() : nullptr;
}

QStackedWidget* ModuleFixture::stack() const
{
    return parent->findChild<QStackedWidget*>();
}

QCheckBox* ModuleFixture::box(int i) const
{
    // value() returns null for an index past the last box.
    return parent->findChildren<QCheckBox*>().value(i);
}

} // namespace vel::test
