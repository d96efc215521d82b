// The dialog on the screen it opens on: within the available area at any scale
// factor, its buttons in reach, and as wide as its table's contents need.
// Run once more by ctest under QT_SCALE_FACTOR=2 (host_scaled_dialog).
#include "tests/host/HostFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

using vel::host::VariablePropertiesDialog;
using vel::test::HostFixture;

namespace {

class DialogFit : public HostFixture
{
protected:
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // Each of OK, Cancel and Help lies whole within the dialog and the area.
    static void expectButtonsWithin(VariablePropertiesDialog* dialog, const QRect& area)
    {
        for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons()) {
            const QRect inDialog(button->mapTo(dialog, QPoint(0, 0)), button->size());
            EXPECT_TRUE(dialog->rect().contains(inDialog)) << button->text().toStdString();
            EXPECT_TRUE(area.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
                << button->text().toStdString();
        }
    }
};

// 1600 by 1000 pixels at twice the size, as the window system hands it to Qt,
// and a small screen below the dialog's least size of old.
TEST_F(DialogFit, FitsAGivenAreaWithItsButtonsInReach)
{
    for (const QRect& area : {QRect(0, 0, 800, 500), QRect(100, 50, 640, 400), QRect(0, 0, 480, 320)}) {
        auto dialog = openDialog("Tank1.Level");
        dialog->fitInto(area);
        settle();
        EXPECT_TRUE(area.contains(dialog->frameGeometry()))
            << area.width() << "x" << area.height() << ": " << dialog->width() << "x" << dialog->height();
        expectButtonsWithin(dialog.get(), area);
        // What does not fit scrolls: the table sideways, the page up and down.
        // Where there is the height, every row shows above the table's scroll bar.
        QTableView* table = shownTable(dialog.get());
        EXPECT_TRUE(table->isVisible());
        if (area.height() >= 500) {
            EXPECT_EQ(table->verticalScrollBar()->maximum(), 0) << area.width() << "x" << area.height();
        }
    }
}

// Long texts widen the dialog up to the area, not to a width of its own.
TEST_F(DialogFit, AsWideAsTheTableNeedsUpToTheArea)
{
    storeProperties("Tank1.Level",
                    {{"Alarming:Hi:Description", QString("Raised when the level stays above the high limit, ")
                                                      .repeated(3)},
                     {"Alarming:Lo:Area", "Tank farm north, second row, by the pump house"}});
    auto dialog = openDialog("Tank1.Level");
    const QRect wide(0, 0, 3000, 2000);
    dialog->fitInto(wide);
    settle();
    QTableView* table = shownTable(dialog.get());
    EXPECT_GT(dialog->width(), 1120);
    EXPECT_TRUE(wide.contains(dialog->frameGeometry()));
    EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(table->verticalScrollBar()->maximum(), 0); // every row in view
    const int logColumn = table->model()->columnCount() - 1;
    EXPECT_LE(table->columnViewportPosition(logColumn) + table->columnWidth(logColumn), table->viewport()->width());

    // At 1600 pixels the same dialog takes the width there is.
    const QRect screen(0, 0, 1600, 1000);
    dialog->fitInto(screen);
    settle();
    EXPECT_EQ(dialog->frameGeometry().width(), screen.width());
    EXPECT_TRUE(screen.contains(dialog->frameGeometry()));

    // No long text: no wider than its columns need.
    auto plain = openDialog("Tank1.Temperature");
    plain->fitInto(wide);
    settle();
    QTableView* narrow = shownTable(plain.get());
    EXPECT_EQ(narrow->horizontalScrollBar()->maximum(), 0);
    int columns = 0;
    for (int column = 0; column < narrow->model()->columnCount(); ++column)
        columns += std::max(narrow->horizontalHeader()->sectionSizeHint(column),
                            static_cast<QAbstractItemView*>(narrow)->sizeHintForColumn(column));
    EXPECT_LE(narrow->viewport()->width(), columns + 4);

}

// The real dialog, placed by itself on the screen Qt runs on (under ctest also
// at QT_SCALE_FACTOR=2, where the offscreen screen of 800x600 pixels is 400x300).
TEST_F(DialogFit, OpensWithinTheScreen)
{
    for (const char* name : {"Tank1.Level", "Pump1.Running", "Valve.Position"}) {
        auto dialog = openDialog(name);
        settle();
        const QRect available = dialog->screen()->availableGeometry();
        EXPECT_TRUE(available.contains(dialog->frameGeometry()))
            << name << ": " << dialog->frameGeometry().width() << "x" << dialog->frameGeometry().height() << " on "
            << available.width() << "x" << available.height();
        expectButtonsWithin(dialog.get(), available);
    }
}

} // namespace
