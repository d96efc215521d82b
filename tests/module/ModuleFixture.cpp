#include "tests/module/ModuleFixture.h"

#include <QStackedWidget>

#include <dlfcn.h>

namespace vel::test {

GetInterfaceFunction moduleGetInterface()
{
    static const GetInterfaceFunction function = [] {
        void* module = dlopen(ALARMING_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            ADD_FAILURE() << "cannot load the module: " << dlerror();
            return GetInterfaceFunction(nullptr);
        }
        return reinterpret_cast<GetInterfaceFunction>(dlsym(module, "GetInterface"));
    }();
    return function;
}

ModuleFixture::ModuleFixture()
    : parent(std::make_unique<TestHostWidget>(&host, &host.calls))
{
}

ModuleFixture::~ModuleFixture()
{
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
    auto* stack = parent->findChild<QStackedWidget*>();
    return stack ? qobject_cast<QTableView*>(stack->widget(index)) : nullptr;
}

QAbstractItemModel* ModuleFixture::tableModel(int index) const
{
    QTableView* view = tableView(index);
    return view ? view->model() : nullptr;
}

} // namespace vel::test
