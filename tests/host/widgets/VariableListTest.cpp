// The variable list filters itself: the rows whose name contains the search
// text, in order, one reset per search; in the window the selection and the
// current variable go across a search.
#include "tests/host/HostFixture.h"
#include "tests/host/document/LargeProject.h"

#include "project/Project.h"
#include "widgets/VariableListModel.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QStatusBar>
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

namespace {

// The window reads a large project in the background, held after each run of
// variables until the window has shown it.
class VariableListWhileReading : public vel::test::HostFixture
{
protected:
    VariableListWhileReading() { window->show(); }

    QAbstractItemModel* list() const { return window->variableView()->model(); }
    QAction* action(const QString& text) const
    {
        for (QAction* a : window->findChildren<QAction*>())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    // Every cell of every row, as shown.
    static QStringList cells(const QAbstractItemModel* model)
    {
        QStringList all;
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                all << model->index(row, column).data().toString();
        return all;
    }
    static int matching(const std::vector<Variable>& variables, const QString& text)
    {
        return int(std::count_if(variables.begin(), variables.end(),
                                 [&text](const Variable& v) { return v.name.contains(text, Qt::CaseInsensitive); }));
    }

    // Runs atRun at each run of variables that arrives, the window's own handling done.
    bool read(const QString& file, const std::function<void(int run)>& atRun, QString* error)
    {
        vel::test::Gate go;
        window->document()->setArrivalHook([&go] { go.acquire(); });
        int run = 0;
        QObject context;
        QObject::connect(window->document(), &vel::host::Document::variablesArrived, &context, [&] {
            atRun(run++);
            go.release();
        });
        const bool read = window->openProjectInBackground(file, error);
        window->document()->setArrivalHook({});
        return read;
    }
};

TEST_F(VariableListWhileReading, RowsShowAndASearchFindsThemBeforeTheReadEnds)
{
    const QString large = dir.filePath("large.json");
    ASSERT_TRUE(vel::test::writeFile(large, vel::test::largeProjectText()));
    // What the list shows when the project is read before it shows.
    vel::host::MainWindow reference(module);
    QString error;
    ASSERT_TRUE(reference.openProject(large, &error)) << error.toStdString();

    const vel::host::Document* document = window->document();
    std::vector<int> rows, arrived, searched;
    bool waited = true; // what changes or uses the project waits, and the status bar says how far
    const auto atRun = [&](int run) {
        rows.push_back(list()->rowCount());
        arrived.push_back(int(document->arrived().size()));
        searched.push_back(matching(document->arrived(), QStringLiteral("group7")));
        for (const char* text : {"&Open...", "&Properties...", "&Apply alarm settings...", "&Review alarms",
                                 "&Export alarms as CSV...", "&Import alarms from CSV..."})
            waited = waited && !action(QString::fromUtf8(text))->isEnabled();
        waited = waited && window->statusBar()->currentMessage().startsWith("Reading the project: ");
        if (run == 0) {
            // A search over what is there; a row selected while it reads.
            window->setNameFilter(QStringLiteral("gROUP7"));
            window->variableView()->selectionModel()->setCurrentIndex(
                list()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    };
    ASSERT_TRUE(read(large, atRun, &error)) << error.toStdString();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_TRUE(waited);
    // The first run shows at once, the search's rows follow as the rest arrives.
    EXPECT_GT(rows[0], 0);
    EXPECT_EQ(rows[0], arrived[0]);
    EXPECT_LT(arrived[0], vel::test::largeProjectVariables);
    for (std::size_t run = 1; run < rows.size(); ++run) {
        EXPECT_EQ(rows[run], searched[run]) << run;
        EXPECT_GT(arrived[run], arrived[run - 1]) << run;
    }
    EXPECT_EQ(list()->rowCount(), matching(window->project().variables(), QStringLiteral("group7")));
    EXPECT_EQ(list()->index(0, 0).data().toString(), "Group7.Tank1.Level");
    // What was selected while it read stays selected and current.
    EXPECT_EQ(window->variableView()->currentIndex().row(), 1);
    ASSERT_EQ(window->variableView()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(window->variableView()->selectionModel()->selectedRows().first().data().toString(),
              "Group7.Tank1.Temperature");
    // The project's list in the end, as the window shows it when it reads first.
    window->setNameFilter(QString());
    EXPECT_TRUE(cells(list()) == cells(reference.variableView()->model()));
    for (const char* text : {"&Open...", "&Properties...", "&Apply alarm settings...", "&Review alarms"})
        EXPECT_TRUE(action(QString::fromUtf8(text))->isEnabled()) << text;
    EXPECT_EQ(window->statusBar()->currentMessage(), "8000 variable(s)");
}

TEST_F(VariableListWhileReading, AFileFaultyHalfwayShowsTheProjectBeforeAgain)
{
    const QStringList before = cells(list());
    const QString large = dir.filePath("large.json");
    ASSERT_TRUE(vel::test::writeFile(large, vel::test::largeProjectText([](int i, QJsonObject& v) {
        if (i == 7000)
            v.insert(QStringLiteral("type"), QStringLiteral("real"));
    })));
    int shownWhileReading = 0;
    QString error;
    EXPECT_FALSE(read(large, [&](int) { shownWhileReading = std::max(shownWhileReading, list()->rowCount()); }, &error));
    EXPECT_TRUE(error.contains("variables[7000].type")) << error.toStdString();
    EXPECT_GT(shownWhileReading, 16); // the faulty file's first runs showed
    EXPECT_TRUE(cells(list()) == before);
    EXPECT_EQ(window->variableView()->verticalHeader()->count(), list()->rowCount()); // the view was told
    EXPECT_EQ(window->document()->path(), path);
    for (const char* text : {"&Open...", "&Properties...", "&Apply alarm settings...", "&Review alarms"})
        EXPECT_TRUE(action(QString::fromUtf8(text))->isEnabled()) << text;
}

} // namespace
