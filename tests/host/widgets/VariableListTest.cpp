// The variable list filters itself: the rows whose name contains the search
// text, in order, one reset per search; in the window the selection and the
// current variable go across a search.
#include "tests/host/HostFixture.h"

#include "project/Project.h"
#include "widgets/VariableListModel.h"

#include <QApplication>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

using vel::host::Project;
using vel::host::Variable;
using vel::host::VariableListModel;

// 10^5 names as a plant has them, an umlaut in some; only the first and the
// last hold "Only", which a scan split in slices must find at both ends.
class ManyNames : public ::testing::Test
{
protected:
    static constexpr int count = 100000;

    static void SetUpTestSuite()
    {
        static const char* const equipment[] = {"Pump", "Kühler", "Valve"};
        static const char* const measured[] = {"Pressure", "Temperature", "Level", "Flow"};
        std::vector<Variable> variables(count);
        for (int i = 0; i < count; ++i)
            variables[std::size_t(i)].name = QStringLiteral("Area%1.Unit%2.%3%4.%5")
                                                  .arg(i % 23)
                                                  .arg(i % 7)
                                                  .arg(QString::fromUtf8(equipment[i % 3]))
                                                  .arg(i % 11)
                                                  .arg(QLatin1String(measured[i % 4]));
        variables.front().name = QStringLiteral("First.Only");
        variables.back().name = QStringLiteral("Last.Only");
        project = new Project;
        QString error;
        ASSERT_TRUE(project->adopt(QJsonObject(), std::move(variables), &error)) << error.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete project;
        project = nullptr;
    }

    // The plain reference: each name asked in turn.
    static std::vector<int> expected(const QString& text)
    {
        std::vector<int> rows;
        for (int i = 0; i < count; ++i)
            if (project->variables()[std::size_t(i)].name.contains(text, Qt::CaseInsensitive))
                rows.push_back(i);
        return rows;
    }
    static void expectShows(const VariableListModel& model, const std::vector<int>& rows)
    {
        ASSERT_EQ(model.rowCount(), int(rows.size()));
        for (int row = 0; row < int(rows.size()); ++row) {
            ASSERT_EQ(model.sourceRow(row), rows[std::size_t(row)]) << row;
            ASSERT_EQ(model.rowOfSource(rows[std::size_t(row)]), row);
            ASSERT_EQ(model.index(row, 0).data().toString(), project->variables()[std::size_t(rows[row])].name);
        }
    }

    static Project* project;
};

Project* ManyNames::project = nullptr;

TEST_F(ManyNames, ASearchShowsWhatAPlainScanFindsInOrder)
{
    VariableListModel model(project);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    const struct
    {
        const char* text;
        int rows; // -1: only as the reference finds them
    } cases[] = {
        {"pump7", -1},       {"PUMP7", -1},       {"KÜHLER1", -1}, {"Area3.Unit2", -1},
        {".", count},        {"only", 2},         {"Nowhere", 0},  {"Area22.Unit6.Valve10.Flow", -1},
    };
    int searches = 0;
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        model.setNameFilter(text);
        EXPECT_EQ(resets.count(), ++searches); // once per search
        const std::vector<int> rows = expected(text);
        if (c.rows >= 0)
            EXPECT_EQ(int(rows.size()), c.rows);
        else
            EXPECT_GT(rows.size(), 0u);
        expectShows(model, rows);
        // The first variable not shown has no row.
        int hidden = 0;
        while (hidden < int(rows.size()) && rows[std::size_t(hidden)] == hidden)
            ++hidden;
        if (hidden < count) {
            EXPECT_EQ(model.rowOfSource(hidden), -1);
        }
    }
    EXPECT_EQ(removed.count(), 0); // no row taken out one range at a time
    EXPECT_EQ(inserted.count(), 0);

    // Clearing the search shows every variable again, in order.
    model.setNameFilter(QString());
    std::vector<int> all(count);
    for (int i = 0; i < count; ++i)
        all[std::size_t(i)] = i;
    expectShows(model, all);
}

// A project changed underneath is searched again; the row a hidden variable
// hands the current one to is the nearest shown above it, else the first below.
TEST_F(ManyNames, AResetSearchesAgainAndHiddenRowsHandOnToTheNearest)
{
    Project changed = *project;
    changed.variables()[5].name = QStringLiteral("Fifth.Only");
    VariableListModel model(project);
    model.setNameFilter(QStringLiteral("Only"));
    expectShows(model, {0, count - 1});
    model.reset(&changed);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.sourceRow(1), 5);
    EXPECT_EQ(model.index(1, 0).data().toString(), "Fifth.Only");

    const struct
    {
        const char* filter;
        int source, row;
    } cases[] = {
        {"Only", 0, 0},  {"Only", 4, 0}, {"Only", 5, 1},          {"Only", 6, 1},
        {"Only", count - 1, 2}, {"Last", 3, 0}, {"Nowhere", 3, -1}, {"", 1234, 1234},
    };
    for (const auto& c : cases) {
        model.setNameFilter(QString::fromUtf8(c.filter));
        EXPECT_EQ(model.nearestRow(c.source), c.row) << c.filter << ", " << c.source;
    }
}

class SearchInTheWindow : public vel::test::HostFixture
{
protected:
    QTableView* view() const { return window->variableView(); }
    int rowOf(const QString& name) const
    {
        for (int row = 0; row < view()->model()->rowCount(); ++row)
            if (view()->model()->index(row, 0).data().toString() == name)
                return row;
        return -1;
    }
    // Clicks the rows, the last one current, as a user does.
    void click(const QStringList& names)
    {
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        for (const QString& name : names) {
            const QRect cell = view()->visualRect(view()->model()->index(rowOf(name), 0));
            QTest::mouseClick(view()->viewport(), Qt::LeftButton, modifiers, cell.center());
            modifiers = Qt::ControlModifier;
        }
    }
    QStringList shown() const
    {
        QStringList names;
        for (int row = 0; row < view()->model()->rowCount(); ++row)
            names << view()->model()->index(row, 0).data().toString();
        return names;
    }
    QStringList selected() const
    {
        QStringList names;
        for (const QModelIndex& row : view()->selectionModel()->selectedRows())
            names << row.data().toString();
        names.sort();
        return names;
    }
    QString current() const { return view()->currentIndex().siblingAtColumn(0).data().toString(); }
};

TEST_F(SearchInTheWindow, KeepsTheSelectionAndTheCurrentVariableThatStillShow)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    click({"Tank1.Level", "Mixer.Speed", "Line.Speeds"});
    ASSERT_EQ(selected(), QStringList({"Line.Speeds", "Mixer.Speed", "Tank1.Level"}));

    const struct
    {
        const char* text;
        QStringList shown; // empty: all
        QStringList selected;
        const char* current;
    } steps[] = {
        {"SPEED", {"Mixer.Speed", "Line.Speeds"}, {"Line.Speeds", "Mixer.Speed"}, "Line.Speeds"},
        // Tank1.Level left the selection while it was hidden.
        {"", {}, {"Line.Speeds", "Mixer.Speed"}, "Line.Speeds"},
        // The current one hidden: the nearest shown above it.
        {"er.", {"Boiler.Pressure", "Mixer.Speed", "Mixer.Torque"}, {"Mixer.Speed"}, "Mixer.Torque"},
        {"tank", {"Tank1.Level", "Tank1.Temperature"}, {}, "Tank1.Temperature"},
        {"", {}, {}, "Tank1.Temperature"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        // Typed, and shown once typing pauses.
        window->searchBox()->setText(QString::fromUtf8(step.text));
        const int all = int(window->project().variables().size());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return step.shown.isEmpty() ? shown().size() == all : shown() == step.shown; }, 5000))
            << shown().join(' ').toStdString();
        EXPECT_EQ(selected(), step.selected);
        EXPECT_EQ(current(), step.current);
    }

    // Properties opens the current variable, the one its row shows in a filtered list too.
    window->setNameFilter("pump1.s");
    ASSERT_EQ(shown(), QStringList({"Pump1.StatusWord"}));
    click({"Pump1.StatusWord"});
    window->editCurrentVariable();
    auto* dialog = window->findChild<vel::host::VariablePropertiesDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Variable Properties - Pump1.StatusWord");
    delete dialog;
}

// Applying to a selection in a filtered list: the picker starts on the variable
// the current row shows, not on the one of the same row unfiltered.
TEST_F(SearchInTheWindow, ThePickerStartsOnTheCurrentVariableOfAFilteredList)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const struct
    {
        const char* filter;
        QStringList clicked;
        const char* preselected;
    } cases[] = {
        {"speed", {"Line.Speeds"}, "Line.Speeds"},
        // Rows 11 and 12 here, the bool and bit-array variables unfiltered.
        {"e", {"Line.Speeds", "Operator.Comment"}, "Operator.Comment"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        window->setNameFilter(c.filter);
        click(c.clicked);
        QString preselected;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* picker = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!picker || !picker->isVisible())
                return;
            poll.stop();
            preselected = picker->textValue();
            picker->reject();
        });
        poll.start(0);
        window->applyToSelection();
        EXPECT_EQ(preselected.toStdString(), c.preselected);
    }
}

} // namespace
