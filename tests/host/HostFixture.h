#pragma once

#include "host/MainWindow.h"
#include "host/ModuleLoader.h"
#include "host/VariablePropertiesDialog.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class QAbstractItemModel;
class QTableView;

namespace vel::test {

// The host's main window over a copy of the sample project in a folder of its own.
class HostFixture : public ::testing::Test
{
protected:
    HostFixture();

    QByteArray fileBytes() const;
    // The dialog of a variable, shown.
    std::unique_ptr<host::VariablePropertiesDialog> openDialog(const QString& name);
    // The table the dialog's page shows now.
    static QTableView* shownTable(host::VariablePropertiesDialog* dialog);
    static void pressButton(host::VariablePropertiesDialog* dialog, const QString& text);
    // The project as the file on disk has it now.
    host::Project reread() const;

    QTemporaryDir dir;
    QString path;
    host::ModuleLoader module;
    std::unique_ptr<host::MainWindow> window;
};

} // namespace vel::test
