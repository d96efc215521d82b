#include "tests/host/HostFixture.h"
#include "projectfile/ProjectFile.h"

#include "widgets/TransferProgress.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

using vel::host::AlarmTransfer;
using vel::test::HostFixture;

namespace {

// Cancelled work leaves the project, its file and the CSV as they were.
class Cancelling : public HostFixture
{
protected:
    QString csvPath() const { return dir.filePath("alarms.csv"); }

    // Cancels at the report after the first; counts the reports.
    AlarmTransfer::Progress cancelSoon()
    {
        return [this](qint64 done, qint64 total) {
            EXPECT_LE(done, total);
            return ++reports < 2;
        };
    }

    int reports = 0;
};

TEST_F(Cancelling, ImportChangesNothing)
{
    QString error;
    ASSERT_TRUE(window->exportCsv(csvPath(), &error));
    QFile csv(csvPath());
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    QByteArray changed = csv.readAll().replace("Tank1 high", "Tank1 upper");
    csv.close();
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write(changed);
    csv.close();
    const QByteArray before = fileBytes();
    const QByteArray projectBefore = vel::host::ProjectFile::toJson(window->project());

    // The import reports at its start and at its end; the cancel at the end,
    // after every variable went through the page, must put all of them back.
    EXPECT_FALSE(window->importCsv(csvPath(), &error, cancelSoon()));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(vel::host::ProjectFile::toJson(window->project()), projectBefore);

    // Not cancelled, the same import does change the project.
    ASSERT_TRUE(window->importCsv(csvPath(), &error, [](qint64, qint64) { return true; })) << error.toStdString();
    EXPECT_NE(fileBytes(), before);
}

TEST_F(Cancelling, ApplyChangesNothing)
{
    const QByteArray before = fileBytes();
    QString error;
    const AlarmTransfer::Applied applied =
        window->applyAlarmSettings("Tank1.Level", {"Mixer.Speed", "Valve.Position"}, &error, [](qint64, qint64) {
            return false;
        });
    EXPECT_TRUE(applied.cancelled);
    EXPECT_TRUE(applied.changed.isEmpty());
    EXPECT_EQ(fileBytes(), before);
    EXPECT_FALSE(window->undoApply(&error)); // nothing to undo
}

TEST_F(Cancelling, ExportLeavesTheOldFile)
{
    {
        QFile csv(csvPath());
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write("old");
    }
    QString error;
    EXPECT_FALSE(window->exportCsv(csvPath(), &error, [](qint64, qint64) { return false; }));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    QFile csv(csvPath());
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(), "old");
}

// A long import shows its progress; the summary after it comes alone, with the
// progress gone (a finished progress dialog left over it took the clicks).
TEST_F(Cancelling, TheProgressIsGoneBeforeTheSummary)
{
    QString error;
    ASSERT_TRUE(window->exportCsv(csvPath(), &error));
    vel::host::TransferProgress::setShowAfter(0); // as after its delay in an import that takes a while
    bool progressShown = false;
    bool summaryShown = false;
    bool progressOverSummary = true;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* progress = window->findChild<vel::host::TransferProgress*>();
        progressShown = progressShown || (progress && progress->isVisible());
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            summaryShown = true;
            progressOverSummary = progress && progress->isVisible();
            box->accept();
        }
    });
    poll.start(0);
    window->importCsvFileAt(csvPath());
    poll.stop();
    vel::host::TransferProgress::setShowAfter(400);
    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(summaryShown);
    EXPECT_FALSE(progressOverSummary);
}

} // namespace
