/*
 * Puts a main window over a temporary copy of the sample project and gives tests the means to act
 * on it like a user. The constructor copies the file, loads the page module, then creates the
 * window and opens the project, each step needing the one before. Helpers find widgets and send
 * them clicks and keys, while fileBytes and reread go back to the disk and so show only what was
 * really saved.
 */
#include "tests/host/HostFixture.h"
#include "projectfile/ProjectFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace vel::test {

// dir is declared before path in the class, so the folder exists when path is built from it.
HostFixture::HostFixture()
    : path(dir.filePath(QStringLiteral("project.json")))
{
    QFile::copy(QStringLiteral(ALARMING_SAMPLE_PROJECT), path);
    // A copy takes over the permissions of its source; a read-only sample would otherwise make
    // saving fail.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QString error;
    // EXPECT and not ASSERT, which returns from its function and cannot be used in a constructor.
    EXPECT_TRUE(module.load(QStringLiteral(ALARMING_MODULE_PATH), &error)) << error.toStdString();
    window = std::make_unique<host::MainWindow>(module);
    EXPECT_TRUE(window->openProject(path, &error)) << error.toStdString();
}

// The search box's clear button fades in and out by an animation of Qt's own
// that deletes itself once it stops, which it does at its first tick after
// the button is gone: a test that ends while it runs must let that tick come,
// or the process ends with the animation alive (a leak to the sanitizers).
void HostFixture::TearDown()
{
    // The window goes while the module is still loaded.
    window.reset();
    QTest::qWait(50);
    QCoreApplication::processEvents();
    // processEvents leaves deleteLater requests pending, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QByteArray HostFixture::fileBytes() const
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

std::unique_ptr<host::VariablePropertiesDialog> HostFixture::openDialog(const QString& name)
{
    // The caller owns the dialog; the result is null if the window gives none for this name.
    std::unique_ptr<host::VariablePropertiesDialog> dialog(window->propertiesDialog(name));
    if (dialog) {
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    return dialog;
}

QTableView* HostFixture::shownTable(host::VariablePropertiesDialog* dialog)
{
    auto* stack = dialog->findChild<QStackedWidget*>();
    // Null when there is no stack or its current page is not a table, so callers can assert on it.
    return stack ? qobject_cast<QTableView*>(stack->currentWidget()) : nullptr;
}

void HostFixture::pressButton(host::VariablePropertiesDialog* dialog, const QString& text)
{
    for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
        if (button->text().remove(QLatin1Char('&')) == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString();
}

void HostFixture::typeInto(QTableView* view, int row, int column, const QString& text)
{
    const QRect cell = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QWidget* editor = QApplication::focusWidget();
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(editor, nullptr);
    if (auto* line = editor->findChild<QLineEdit*>())
        line->selectAll();
    else if (auto* own = qobject_cast<QLineEdit*>(editor))
        own->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

void HostFixture::storeProperties(const QString& name, const QJsonObject& properties)
{
    const host::Variable* variable = window->document()->variable(name);
    ASSERT_NE(variable, nullptr) << name.toStdString();
    // Works on a copy: given keys replace their old values, other properties stay, and commit
    // hands the whole variable back.
    host::Variable edited = *variable;
    for (auto it = properties.begin(); it != properties.end(); ++it)
        edited.properties.insert(it.key(), it.value());
    QString error;
    ASSERT_TRUE(window->document()->commit(edited, &error)) << error.toStdString();
}

std::shared_ptr<bool> HostFixture::answerMessageBox(QMessageBox::StandardButton button)
{
    // Shared by caller and timer, since either may be gone before the other.
    auto answered = std::make_shared<bool>(false);
    // Fires in the next event loop to run, which is the box's own if it opens right away. With no
    // box, or one lacking this button, the flag stays false.
    QTimer::singleShot(0, [answered, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->button(button))
            return;
        *answered = true;
        QTest::mouseClick(box->button(button), Qt::LeftButton);
    });
    return answered;
}

host::Project HostFixture::reread() const
{
    host::Project project;
    QString error;
    EXPECT_TRUE(vel::host::ProjectFile::load(project, path, &error)) << error.toStdString();
    return project;
}

} // namespace vel::test
