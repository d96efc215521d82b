#include "tests/host/HostFixture.h"
#include "projectfile/ProjectFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace vel::test {

HostFixture::HostFixture()
    : path(dir.filePath(QStringLiteral("project.json")))
{
    QFile::copy(QStringLiteral(ALARMING_SAMPLE_PROJECT), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QString error;
    EXPECT_TRUE(module.load(QStringLiteral(ALARMING_MODULE_PATH), &error)) << error.toStdString();
    window = std::make_unique<host::MainWindow>(module);
    EXPECT_TRUE(window->openProject(path, &error)) << error.toStdString();
}

QByteArray HostFixture::fileBytes() const
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

std::unique_ptr<host::VariablePropertiesDialog> HostFixture::openDialog(const QString& name)
{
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

std::shared_ptr<bool> HostFixture::answerMessageBox(QMessageBox::StandardButton button)
{
    auto answered = std::make_shared<bool>(false);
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
