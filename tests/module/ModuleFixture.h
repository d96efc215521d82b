#pragma once

#include "source/dialog/QtPage.h"
#include "tests/support/RecordingStore.h"
#include "tests/support/TestHostContext.h"
#include "tests/support/TestHostWidget.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTableView>

#include <memory>

class QCheckBox;
class QStackedWidget;

namespace vel::test {

using GetInterfaceFunction = variable::dialog::QtPage* (*)(const kor::WideChar*);

// The built module, loaded once per process as a host loads it.
GetInterfaceFunction moduleGetInterface();

// A host with a page of the module: GetInterface, addRef and, with build(), createWidget.
class ModuleFixture : public ::testing::Test
{
protected:
    ModuleFixture();
    ~ModuleFixture() override;

    // A new page with one reference held by the fixture.
    variable::dialog::QtPage* newPage();
    // A page whose widget is built into parent.
    void build();
    // The model of the table the page's stack holds at index (0 analog ... 3 default).
    QAbstractItemModel* tableModel(int index) const;
    QTableView* tableView(int index) const;
    // The page's stack of tables and its check boxes, once built.
    QStackedWidget* stack() const;
    QCheckBox* box(int i) const;

    TestHostContext host;
    RecordingStore store;
    std::unique_ptr<TestHostWidget> parent;
    variable::dialog::QtPage* page = nullptr;
};

} // namespace vel::test
