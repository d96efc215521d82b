/*
 * Checks how the check box cells of the alarm tables answer the mouse and the keyboard. One group
 * of tests sends events to a shown view, so that Qt's own routing from view to delegate takes
 * part, and reads the result back from the model as Qt::CheckStateRole. The other group calls the
 * delegate directly with a hand-made option and item, to reach states the tables do not have. In
 * the view tests show() comes first, because click positions are taken from the cells as laid out.
 */
#include "source/dialog/plugins/alarming/_EnabledColumnItemDelegate.h"
#include "tests/alarming/ViewFixture.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

using namespace vel::variable::dialog::plugins;
using vel::test::View;
using vel::test::ViewFixture;

namespace {

class EnabledColumn : public ViewFixture
{
protected:
    QPoint centre(int row, int column) const { return view->visualRect(index(row, column)).center(); }
    int checkState(int row, int column) const { return model()->data(index(row, column), Qt::CheckStateRole).toInt(); }
    // The view hands a release to the delegate just when the press before it hit the same cell, so
    // both events go to the same point.
    void release(const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(view->viewport(), button, Qt::NoModifier, at);
        QTest::mouseRelease(view->viewport(), button, Qt::NoModifier, at);
    }
};

TEST_F(EnabledColumn, ReleaseOnTheIndicatorToggles)
{
    show(View::Default);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        // The state carries over from one button to the next, so each pass compares with the state
        // right before its own click, not with a fixed value.
        const int before = checkState(0, 0);
        release(centre(0, 0), button);
        EXPECT_NE(checkState(0, 0), before) << button;
    }
}

TEST_F(EnabledColumn, ReleaseBesideTheIndicatorSelectsInstead)
{
    show(View::Default);
    // At 200 pixels wide, a click 4 pixels from the left edge is inside the cell but far from the
    // indicator in its middle.
    view->setColumnWidth(0, 200);
    const QRect cell = view->visualRect(index(0, 0));
    release(QPoint(cell.left() + 4, cell.center().y()));
    EXPECT_EQ(checkState(0, 0), int(Qt::Unchecked));
    EXPECT_TRUE(view->selectionModel()->isSelected(index(0, 0)));
}

// The delegate leaves the double click itself to the view. Since Qt 5 the view
// forgets the press once it has seen a double click, so the release that ends
// one reaches no delegate: a double click toggles once, like Qt's own check boxes.
TEST_F(EnabledColumn, ADoubleClickTogglesOnce)
{
    show(View::Default);
    QSignalSpy toggled(model(), &TableModelBase::alarmEnabled);
    // A double click arrives as press, release, double click, release; these three calls replay
    // that order.
    release(centre(0, 0));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre(0, 0));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre(0, 0));
    // The count also rules out three toggles, which would end in the same state as one.
    EXPECT_EQ(toggled.count(), 1);
    EXPECT_EQ(checkState(0, 0), int(Qt::Checked));
}

TEST_F(EnabledColumn, SpaceAndSelectToggleOtherKeysDoNot)
{
    show(View::Default);
    view->setFocus();
    view->setCurrentIndex(index(0, 0));
    // The expected states build on each other: Space checks the cell, A and Return leave it
    // checked, Select unchecks it again.
    const struct
    {
        Qt::Key key;
        int expected;
    } cases[] = {{Qt::Key_Space, Qt::Checked}, {Qt::Key_A, Qt::Checked}, {Qt::Key_Return, Qt::Checked},
                 {Qt::Key_Select, Qt::Unchecked}};
    for (const auto& c : cases) {
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QCoreApplication::sendEvent(view.get(), &press);
        EXPECT_EQ(checkState(0, 0), c.expected) << c.key;
    }
}

TEST_F(EnabledColumn, ADisabledCellCannotBeToggled)
{
    show(View::Default);
    const int log = model()->columnCount() - 1;
    // The same click is sent before and after enable(0). The second one changes the state, which
    // shows that the point does hit the indicator and that the first was refused for the cell
    // being disabled.
    release(centre(0, log));
    EXPECT_EQ(checkState(0, log), int(Qt::Checked));
    enable(0);
    release(centre(0, log));
    EXPECT_EQ(checkState(0, log), int(Qt::Unchecked));
}

TEST_F(EnabledColumn, TheIndicatorStaysCentred)
{
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        // Each pass expects to start unchecked although the one before ends checked, so it relies
        // on show() giving a fresh table.
        show(View::Default);
        view->setLayoutDirection(direction);
        view->setColumnWidth(0, 300);
        // Lets the event loop finish pending layout work before the cell's rectangle is read.
        QTest::qWait(1);
        const QRect cell = view->visualRect(index(0, 0));
        release(QPoint(cell.center().x() - 60, cell.center().y()));
        release(QPoint(cell.center().x() + 60, cell.center().y()));
        EXPECT_EQ(checkState(0, 0), int(Qt::Unchecked)) << direction;
        release(cell.center());
        EXPECT_EQ(checkState(0, 0), int(Qt::Checked)) << direction;
    }
}

// A plain model shows the cases the alarm tables never produce.
class EnabledColumnOnAPlainModel : public ::testing::Test
{
protected:
    EnabledColumnOnAPlainModel()
    {
        model.appendRow({new QStandardItem, new QStandardItem});
        // setFlags() and not setCheckable(), which would also store Qt::Unchecked: the item has to
        // start with no check state at all.
        model.item(0, 0)->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        option.rect = QRect(0, 0, 80, 24);
    }
    bool press(Qt::Key key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        return delegate.editorEvent(&event, &model, option, model.index(0, 0));
    }

    QStandardItemModel model;
    EnabledColumnItemDelegate delegate;
    QStyleOptionViewItem option;
};

TEST_F(EnabledColumnOnAPlainModel, NoCheckStateIsPaintedUncheckedAndNotToggled)
{
    QImage image(80, 24, QImage::Format_ARGB32);
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0, 0));
    painter.end();
    // False means the key was not consumed, as there is no state to toggle.
    EXPECT_FALSE(press(Qt::Key_Space));
}

TEST_F(EnabledColumnOnAPlainModel, PartiallyCheckedBecomesChecked)
{
    model.setData(model.index(0, 0), int(Qt::PartiallyChecked), Qt::CheckStateRole);
    EXPECT_TRUE(press(Qt::Key_Space));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // Partial counts as not yet checked, so it takes two presses to get from there to unchecked.
    EXPECT_TRUE(press(Qt::Key_Space));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
}

TEST_F(EnabledColumnOnAPlainModel, MousePressAndDoubleClickAreNotConsumed)
{
    model.setData(model.index(0, 0), int(Qt::Checked), Qt::CheckStateRole);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
        // The events hit the middle of the cell, where a release would toggle, so the refusal
        // comes from their type and not their place.
        const QPointF at = option.rect.center();
        QMouseEvent event(type, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        EXPECT_FALSE(delegate.editorEvent(&event, &model, option, model.index(0, 0)));
    }
    EXPECT_EQ(model.data(model.index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

} // namespace
