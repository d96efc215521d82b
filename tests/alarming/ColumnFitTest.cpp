#include "tests/alarming/ViewFixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QToolTip>

using namespace vel::variable::dialog::plugins;
using vel::test::View;
using vel::test::ViewFixture;

namespace {

constexpr int nameColumn = 2, areaColumn = 7, descriptionColumn = 8;

class ColumnFit : public ViewFixture
{
protected:
    void setTexts(const QString& name, const QString& area)
    {
        store.values["Alarming:HiHi:Name"] = name.toStdString();
        store.values["Alarming:Hi:Area"] = area.toStdString();
    }
    // The cell's text fits its column, margins aside.
    bool showsWhole(int row, int column) const
    {
        const QString text = index(row, column).data().toString();
        return view->fontMetrics().horizontalAdvance(text) < view->columnWidth(column);
    }
    int totalWidth() const
    {
        int total = 0;
        for (int column = 0; column < model()->columnCount(); ++column)
            total += view->columnWidth(column);
        return total;
    }
    QString toolTipAt(int row, int column)
    {
        const QPoint pos = view->visualRect(index(row, column)).center();
        QHelpEvent help(QEvent::ToolTip, pos, view->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(view->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    void loadOnce(View kind);

    const QString longName = QString(120, QLatin1Char('W'));
};

TEST_F(ColumnFit, EveryLoadFitsTheColumnsWithinTheCap)
{
    setTexts(longName, "Boiler house");
    show(View::Analog);
    view->resize(300, 300); // no spare width to hide the fit
    QCoreApplication::processEvents();
    const int area = view->columnWidth(areaColumn);
    EXPECT_EQ(view->columnWidth(nameColumn), AlarmView::maximumFittedWidth);
    EXPECT_TRUE(showsWhole(1, areaColumn));

    // Loaded again while shown: the columns follow the new texts.
    setTexts("Tank1 overflow", "Boiler house, north side, room 12");
    model()->loadAlarms(&store);
    EXPECT_LT(view->columnWidth(nameColumn), AlarmView::maximumFittedWidth);
    EXPECT_TRUE(showsWhole(0, nameColumn));
    EXPECT_TRUE(showsWhole(1, areaColumn));
    EXPECT_GT(view->columnWidth(areaColumn), area);

    // The user may still drag a column wider than the cap.
    view->setColumnWidth(nameColumn, AlarmView::maximumFittedWidth + 100);
    EXPECT_EQ(view->columnWidth(nameColumn), AlarmView::maximumFittedWidth + 100);
}

// The page's load of what the table shows already changes no cell, and tells
// the model's listeners nothing; the view fits its columns all the same, at
// once when shown and when next shown otherwise.
TEST_F(ColumnFit, ALoadThatChangesNoCellStillFits)
{
    for (View kind : {View::Analog, View::Default}) {
        SCOPED_TRACE(int(kind));
        loadOnce(kind);
    }
}

void ColumnFit::loadOnce(View kind)
{
    store.values.clear();
    store.values["Alarming:HiHi:Deadband"] = 0.007;
    store.values["Alarming:Status:Name"] = std::string("Tank1 overflow");
    show(kind);
    QCoreApplication::processEvents();
    const int name = view->columnWidth(nameColumn);
    QSignalSpy changed(model(), &QAbstractItemModel::dataChanged);

    view->setColumnWidth(nameColumn, name + 80);
    view->loadAlarms(&store);
    EXPECT_EQ(view->columnWidth(nameColumn), name);

    view->hide();
    view->setColumnWidth(nameColumn, name + 80);
    view->loadAlarms(&store);
    EXPECT_EQ(view->columnWidth(nameColumn), name + 80);
    view->show();
    EXPECT_EQ(view->columnWidth(nameColumn), name);
    EXPECT_EQ(changed.count(), 0);

    // A load that changes a cell goes through the model, as it always did.
    store.values["Alarming:Status:Name"] = longName.toStdString();
    view->loadAlarms(&store);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(view->columnWidth(nameColumn), AlarmView::maximumFittedWidth);
}

TEST_F(ColumnFit, AreaAndDescriptionTakeTheSpareWidth)
{
    setTexts("Tank1 overflow", "Boiler house");
    show(View::Analog);
    view->resize(400, 300); // narrower than the contents: fitted widths, scrolled
    QCoreApplication::processEvents();
    const int area = view->columnWidth(areaColumn);
    const int description = view->columnWidth(descriptionColumn);
    const int name = view->columnWidth(nameColumn);
    EXPECT_GT(totalWidth(), view->viewport()->width());

    view->resize(2000, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(totalWidth(), view->viewport()->width());
    EXPECT_GT(view->columnWidth(areaColumn), area);
    EXPECT_GT(view->columnWidth(descriptionColumn), description);
    EXPECT_EQ(view->columnWidth(nameColumn), name);

    view->resize(400, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->columnWidth(areaColumn), area);
    EXPECT_EQ(view->columnWidth(descriptionColumn), description);
}

TEST_F(ColumnFit, ACutTextShowsWholeAsTooltip)
{
    setTexts(longName, "Boiler house");
    show(View::Analog);
    ASSERT_FALSE(showsWhole(0, nameColumn));
    EXPECT_EQ(toolTipAt(1, areaColumn).toStdString(), ""); // shown whole: no tooltip
    EXPECT_EQ(toolTipAt(0, nameColumn), longName);

    // Words, as names and descriptions have them: cut all the same.
    const QString words = QStringLiteral("Tank1 high level alarm with a name far too long for its column to show");
    setTexts(words, "Boiler house");
    model()->loadAlarms(&store);
    QToolTip::hideText();
    ASSERT_FALSE(showsWhole(0, nameColumn));
    EXPECT_EQ(toolTipAt(0, nameColumn), words);
}

} // namespace
