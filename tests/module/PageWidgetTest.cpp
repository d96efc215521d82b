/*
 * Checks the widgets a page builds into its host's parent, before any load has filled them. Each
 * test builds a page and then goes through the layouts, the stack or the recorded host calls, so
 * it depends on the order in which widgets were added. The last two tests go further and cover the
 * link between the two boxes and the choices offered by a table's editor.
 */
#include "tests/module/ModuleFixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using vel::test::ModuleFixture;
using Calls = std::vector<std::string>;

namespace {

using PageWidget = ModuleFixture;

TEST_F(PageWidget, AsksForTheHostContextFirstAndRegistersOnce)
{
    build();
    ASSERT_GE(host.calls.size(), 3u);
    // The fixture gives the parent widget and the host the same list, so calls to both appear here
    // in one order.
    EXPECT_EQ(Calls(host.calls.begin(), host.calls.begin() + 3), Calls({"hostContext", "listeners", "addListener"}));
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "addListener"), 1);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "hostContext"), 1);
}

TEST_F(PageWidget, TheWidgetTree)
{
    build();
    auto* outer = qobject_cast<QVBoxLayout*>(parent->layout());
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->alignment(), Qt::AlignTop);
    EXPECT_EQ(outer->contentsMargins(), QMargins(0, 0, 0, 0));
    ASSERT_EQ(outer->count(), 3);

    auto* group = qobject_cast<QGroupBox*>(outer->itemAt(0)->widget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Alarms");
    // The group takes all spare height, as the two rows below it have a stretch of 0.
    EXPECT_EQ(outer->stretch(0), 1);
    EXPECT_EQ(group->layout()->itemAt(0)->widget(), stack());
    EXPECT_EQ(static_cast<QBoxLayout*>(group->layout())->stretch(0), 1);

    const char* rows[] = {"Generate event on value change", "On user input only"};
    // The second row is indented by 10 on the left to show that it depends on the first.
    const QMargins margins[] = {QMargins(), QMargins(10, 0, 0, 0)};
    for (int i = 0; i < 2; ++i) {
        auto* row = qobject_cast<QVBoxLayout*>(outer->itemAt(1 + i)->layout());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(outer->stretch(1 + i), 0);
        EXPECT_EQ(row->spacing(), 0);
        EXPECT_EQ(row->contentsMargins(), margins[i]) << i;
        auto* check = qobject_cast<QCheckBox*>(row->itemAt(0)->widget());
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->text(), rows[i]);
        // Before a load both boxes are unchecked and enabled; the second is tied to the first only
        // from the first change or load on.
        EXPECT_FALSE(check->isChecked());
        EXPECT_TRUE(check->isEnabled());
        EXPECT_EQ(row->itemAt(0)->alignment(), Qt::Alignment());
    }
}

TEST_F(PageWidget, FourViewsInOrderShowingTheFirst)
{
    build();
    ASSERT_NE(stack(), nullptr);
    ASSERT_EQ(stack()->count(), 4);
    // This order gives the stack its indexes: 0 for analog up to 3 for default, as the lookups by
    // index expect.
    const char* classes[] = {"vel::variable::dialog::plugins::AnalogAlarmView",
                             "vel::variable::dialog::plugins::BooleanAlarmView",
                             "vel::variable::dialog::plugins::BitArrayAlarmView",
                             "vel::variable::dialog::plugins::DefaultAlarmView"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(stack()->widget(i)->metaObject()->className(), classes[i]);
    EXPECT_EQ(stack()->currentIndex(), 0);
}

TEST_F(PageWidget, TheSecondBoxFollowsTheFirst)
{
    build();
    box(1)->setChecked(true);
    box(0)->setChecked(true);
    EXPECT_TRUE(box(1)->isEnabled());
    box(0)->setChecked(false);
    EXPECT_FALSE(box(1)->isEnabled());
    EXPECT_TRUE(box(1)->isChecked()); // its check mark stays
    // The first box is neither off nor fully on, and only a full check may enable the second one.
    box(0)->setCheckState(Qt::PartiallyChecked);
    EXPECT_FALSE(box(1)->isEnabled());
}

TEST_F(PageWidget, AlarmOnChoicesReachTheViewsThroughDynamicCast)
{
    build();
    // The host's enumerations were recognised across the module boundary.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "property Alarming:Boolean:AlarmOn"), 1);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "property Alarming:BitArray:AlarmOn"), 1);
    QTableView* booleanView = tableView(1);
    ASSERT_NE(booleanView, nullptr);
    // Column 3 holds the AlarmOn choice in the boolean table.
    auto* delegate = booleanView->itemDelegateForColumn(3);
    ASSERT_NE(delegate, nullptr);
    QWidget holder;
    QStyleOptionViewItem option;
    // Declared after holder and so destroyed before it. The other way round, the parent would
    // delete the editor first and the pointer would delete it again.
    std::unique_ptr<QWidget> editor(delegate->createEditor(&holder, option, booleanView->model()->index(0, 3)));
    ASSERT_NE(editor, nullptr);
    // Read as a property, so the test need not know the editor's class.
    EXPECT_EQ(editor->property("count").toInt(), 2); // High, Low
}

} // namespace
