/*
 * Checks the four alarm table views: their class, delegates and opening column widths, the choices
 * their enum column offers, and that a delegate is destroyed with its view. One parameterised body
 * runs over a table of expected values, and the tests after it use a small fixture that reads the
 * items of a combo box. Host properties must be in place before show(), because the choices are
 * read during setup and not when alarms are loaded again.
 */
#include "tests/alarming/ViewFixture.h"
#include "tests/support/CaseFixture.h"
#include "tests/support/TestEnumProperty.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPointer>

using namespace vel::variable::dialog::plugins;
using vel::test::View;
using vel::test::ViewFixture;

namespace {

// One expected view; the length of the delegate list is also the column count expected of the
// model.
struct ViewCase
{
    View view;
    const char* className;
    std::vector<const char*> delegates; // per column; "" is the view's default
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ViewCase.
void PrintTo(const ViewCase& c, std::ostream* os)
{
    *os << c.className;
}

using AlarmViews = vel::test::CaseFixture<ViewCase, ViewFixture>;

// Compared as text with what the meta-object reports, so the names are fully qualified; a delegate
// class without Q_OBJECT would report its base class instead.
const char* const enabledDelegate = "vel::variable::dialog::plugins::EnabledColumnItemDelegate";
const char* const levelDelegate = "vel::variable::dialog::plugins::LevelItemDelegate";
const char* const deadbandDelegate = "vel::variable::dialog::plugins::DeadbandItemDelegate";
const char* const priorityDelegate = "vel::variable::dialog::plugins::PriorityItemDelegate";
const char* const ackDelegate = "vel::variable::dialog::plugins::AckTypeItemDelegate";
const char* const enumDelegate = "vel::variable::dialog::plugins::EnumItemDelegate";
const char* const hexDelegate = "vel::variable::dialog::plugins::HexItemDelegate";
const char* const textDelegate = "vel::variable::dialog::plugins::NarrowTextItemDelegate";

TEST_P(AlarmViews, ModelDelegatesAndColumns)
{
    const ViewCase& c = GetParam();
    show(c.view);
    EXPECT_STREQ(view->metaObject()->className(), c.className);
    EXPECT_TRUE(view->verticalHeader()->isHidden());
    EXPECT_EQ(model()->parent(), view.get());
    // Stops the test on a mismatch, since the loop below indexes the delegates by model column and
    // could run past their end.
    ASSERT_EQ(model()->columnCount(), int(c.delegates.size()));
    QHeaderView* header = view->horizontalHeader();
    std::vector<int> widths;
    for (int column = 0; column < model()->columnCount(); ++column)
        widths.push_back(header->sectionSize(column));
    // Overwrites the opening widths, which is why they were copied first. It resizes once and
    // leaves the resize mode alone, so the Interactive check below still sees the view's own
    // setting.
    header->resizeSections(QHeaderView::ResizeToContents);
    for (int column = 0; column < model()->columnCount(); ++column) {
        SCOPED_TRACE(column);
        QAbstractItemDelegate* delegate = view->itemDelegateForColumn(column);
        EXPECT_STREQ(delegate ? delegate->metaObject()->className() : "", c.delegates[std::size_t(column)]);
        if (delegate) {
            // Qt views don't take ownership of a delegate set on them; the parent is what gets it
            // deleted.
            EXPECT_EQ(delegate->parent(), view.get());
        }
        // Sized to title and contents (Area and Description take the spare
        // width on top); still the user's to resize.
        const bool takesSpare = column == model()->columnCount() - 3 || column == model()->columnCount() - 2;
        // With the 10 analog columns these are 7 and 8, just before the closing enabled column.
        if (takesSpare)
            EXPECT_GE(widths[std::size_t(column)], header->sectionSize(column));
        else
            EXPECT_EQ(widths[std::size_t(column)], header->sectionSize(column));
        EXPECT_GE(widths[std::size_t(column)], header->sectionSizeHint(column));
        EXPECT_EQ(header->sectionResizeMode(column), QHeaderView::Interactive);
    }
    view->setColumnWidth(2, 333);
    EXPECT_EQ(header->sectionSize(2), 333);
}

// The rows share their first three and last five columns and differ only in between: two extra
// columns for Analog, one for Boolean, three for BitArray and none for Default, giving 10, 9, 11
// and 8.
INSTANTIATE_TEST_SUITE_P(
    Views, AlarmViews,
    ::testing::Values(
        ViewCase{View::Analog, "vel::variable::dialog::plugins::AnalogAlarmView",
                 {enabledDelegate, "", textDelegate, levelDelegate, deadbandDelegate, priorityDelegate, ackDelegate,
                  textDelegate, textDelegate, enabledDelegate}},
        ViewCase{View::Boolean, "vel::variable::dialog::plugins::BooleanAlarmView",
                 {enabledDelegate, "", textDelegate, enumDelegate, priorityDelegate, ackDelegate, textDelegate, textDelegate,
                  enabledDelegate}},
        ViewCase{View::BitArray, "vel::variable::dialog::plugins::BitArrayAlarmView",
                 {enabledDelegate, "", textDelegate, enumDelegate, hexDelegate, hexDelegate, priorityDelegate, ackDelegate,
                  textDelegate, textDelegate, enabledDelegate}},
        ViewCase{View::Default, "vel::variable::dialog::plugins::DefaultAlarmView",
                 {enabledDelegate, "", textDelegate, priorityDelegate, ackDelegate, textDelegate, textDelegate,
                  enabledDelegate}}));

class AlarmView : public ViewFixture
{
protected:
    // Enables row 0 before opening its editor, because a disabled alarm's cells take no input.
    // Without a combo box the list stays empty.
    QStringList enumItems(int column)
    {
        enable(0);
        auto* combo = openEditor<QComboBox>(0, column);
        QStringList items;
        if (combo)
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
        return items;
    }
};

TEST_F(AlarmView, AlarmOnChoicesKeepTheHostsOrderAndText)
{
    // "Ein" before "Aus" is not alphabetical, so sorting would show; the last item checks that
    // non-ASCII text survives.
    host.setProperty(u"Alarming:Boolean:AlarmOn", std::make_unique<vel::test::TestEnumProperty>(
                                                       std::initializer_list<std::u16string>{u"Ein", u"Aus", u"\u00dcber \u2265"}));
    show(View::Boolean);
    EXPECT_EQ(enumItems(3), QStringList({"Ein", "Aus", QString::fromUtf8("\u00dcber \u2265")}));
}

TEST_F(AlarmView, NoChoicesOrNoPropertyGiveAnEmptyList)
{
    host.setProperty(u"Alarming:Boolean:AlarmOn",
                     std::make_unique<vel::test::TestEnumProperty>(std::initializer_list<std::u16string>{}));
    show(View::Boolean);
    EXPECT_EQ(enumItems(3), QStringList());
    host.setProperty(u"Alarming:BitArray:AlarmOn", nullptr);
    show(View::BitArray);
    EXPECT_EQ(enumItems(3), QStringList());
}

TEST_F(AlarmView, ChoicesAreReadOnceAtSetup)
{
    show(View::BitArray);
    const auto& calls = host.calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "property Alarming:BitArray:AlarmOn"), 1);
    // Drops the calls made during setup, so the second count sees only what loadAlarms() causes.
    host.takeCalls();
    model()->loadAlarms(&store);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "property Alarming:BitArray:AlarmOn"), 0);
}

TEST_F(AlarmView, DelegatesGoWithTheView)
{
    show(View::Analog);
    // QPointer turns null when its object is destroyed, so the deletion can be checked without
    // touching freed memory.
    QPointer<QAbstractItemDelegate> delegate = view->itemDelegateForColumn(3);
    ASSERT_FALSE(delegate.isNull());
    view.reset();
    EXPECT_TRUE(delegate.isNull());
}

} // namespace
