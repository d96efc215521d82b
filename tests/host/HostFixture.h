#pragma once

#include "widgets/MainWindow.h"
#include "pagehost/ModuleLoader.h"
#include "widgets/VariablePropertiesDialog.h"

#include <QJsonObject>
#include <QMessageBox>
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
    void TearDown() override;

    QByteArray fileBytes() const;
    // The dialog of a variable, shown.
    std::unique_ptr<host::VariablePropertiesDialog> openDialog(const QString& name);
    // The table the dialog's page shows now.
    static QTableView* shownTable(host::VariablePropertiesDialog* dialog);
    static void pressButton(host::VariablePropertiesDialog* dialog, const QString& text);
    // Double-clicks a cell, types text into its editor and presses Return, as a user does.
    static void typeInto(QTableView* view, int row, int column, const QString& text);
    // Gives a variable of the project these properties as they are, as if the
    // file had held them: nothing goes through the page.
    void storeProperties(const QString& name, const QJsonObject& properties);
    // Presses button in the next message box that comes up in its own event
    // loop; the flag tells afterwards whether one came up.
    static std::shared_ptr<bool> answerMessageBox(QMessageBox::StandardButton button);
    // The project as the file on disk has it now.
    host::Project reread() const;

    QTemporaryDir dir;
    QString path;
    host::ModuleLoader module;
    std::unique_ptr<host::MainWindow> window;
};

} // namespace vel::test
