// Opening, loading and saving the page against what the same work costs without it.
#include "BenchHost.h"
#include "RatioReporter.h"

#include "source/dialog/plugins/alarming/AlarmingPage.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>
#include <vector>

using namespace vel::variable::dialog;
using vel::bench::BenchHost;
using vel::bench::BenchHostWidget;
using vel::bench::BenchStore;
using vel::kor::SharedString;

namespace {

// Times the alarming page against baselines: opening it against like widgets built with stock Qt,
// its load and save against the same store calls made without a page. Each pair goes through
// interleaved(), and runWithRatios() holds the resulting median ratio against the goals that
// main() lists. For load and save, a Fixture first fills a store through the page, a
// RecordingStore then notes the calls of one load or save, and replay() makes those calls again on
// the Fixture's store. The parent widgets of the pages share this one host.
BenchHost host;

// The reference taken here belongs to the caller, who gives it back with release() and does not
// delete the page.
QtPage* newPage()
{
    QtPage* page = new plugins::AlarmingPage;
    page->addRef();
    return page;
}

// The same widgets with stock Qt: four tables of the same rows, columns and
// titles over standard item models, no delegates of our own.
void buildStockPage(QWidget* parent)
{
    // types needs at least as many entries as rows, since the loop below reads types[r] for each
    // row. titles starts with head and ends with tail in all four tables; only the columns between
    // them differ.
    struct Table
    {
        int rows;
        QStringList titles;
        QStringList types;
    };
    const QStringList head{"Enabled", "Type", "Name"};
    const QStringList tail{"Priority", "Ack Type", "Area", "Description", "Log?"};
    const Table tables[] = {{6, head + QStringList{"Level/Change", "Deadband/Time"} + tail,
                             {"HI_HI", "HI", "LO", "LO_LO", "Bad Status", "Rate of Change"}},
                            {2, head + QStringList{"Alarm On"} + tail, {"Boolean", "Bad Status"}},
                            {2, head + QStringList{"Alarm On", "Invert", "Mask"} + tail, {"BitArray", "Bad Status"}},
                            {1, head + tail, {"Bad Status"}}};
    auto* outer = new QVBoxLayout;
    auto* stack = new QStackedWidget;
    for (const Table& t : tables) {
        auto* view = new QTableView;
        view->verticalHeader()->hide();
        // The view is the model's parent because setModel() does not take ownership; the model,
        // and with it its items, goes when the view does.
        auto* model = new QStandardItemModel(t.rows, t.titles.size(), view);
        model->setHorizontalHeaderLabels(t.titles);
        for (int r = 0; r < t.rows; ++r) {
            auto* enabled = new QStandardItem;
            enabled->setCheckable(true);
            model->setItem(r, 0, enabled);
            model->setItem(r, 1, new QStandardItem(t.types[r]));
            model->setItem(r, 2, new QStandardItem(t.types[r]));
            // Columns of tail are counted from the end, as the middle part varies in width. With
            // 10 titles, Priority is column 5, Ack Type 6 and Log? 9; with the 8 titles of the
            // last table they are 3, 4 and 7.
            model->setItem(r, t.titles.size() - 5, new QStandardItem(QStringLiteral("1")));
            model->setItem(r, t.titles.size() - 4, new QStandardItem(QStringLiteral("Auto")));
            auto* log = new QStandardItem;
            log->setCheckable(true);
            log->setCheckState(Qt::Checked);
            model->setItem(r, t.titles.size() - 1, log);
        }
        view->setModel(model);
        // Only after setModel() are there sections and contents to measure.
        view->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
        stack->addWidget(view);
    }
    auto* group = new QGroupBox(QStringLiteral("Alarms"));
    auto* inner = new QVBoxLayout;
    inner->addWidget(stack, 1);
    group->setLayout(inner);
    outer->addWidget(group, 1);
    outer->addWidget(new QCheckBox(QStringLiteral("Generate event on value change")));
    outer->addWidget(new QCheckBox(QStringLiteral("On user input only")));
    // Setting the layout makes parent the owner of the widgets collected so far, so the local
    // QWidget in pageOpen() destroys them all.
    parent->setLayout(outer);
}

void pageOpen(benchmark::State& state)
{
    // One store serves all rounds, so making it is not timed.
    BenchStore store;
    vel::bench::interleaved(
        state, "stock",
        [&] {
            // Building and tearing down are both inside the timed part, as on the stock side. The
            // page is released while its parent widget still exists.
            BenchHostWidget parent(&host);
            QtPage* page = newPage();
            page->createWidget(&parent);
            page->load(&store);
            page->release();
        },
        [] {
            QWidget parent;
            buildStockPage(&parent);
        });
}
BENCHMARK(pageOpen)->Name("page_open")->Unit(benchmark::kMicrosecond);

// One store call, kept so that it can be made again without the page.
struct Call
{
    enum Op { GetString, GetDouble, GetUInt32, GetInt32, GetBool, SetString, SetDouble, SetUInt32, SetInt32, SetBool,
              DataType, IsCategoryEnabled, Enable, Disable };
    Op op;
    SharedString key;
    // Holds the argument of the Set calls, in the alternative that belongs to op; std::get in
    // replay() throws on any other. Other calls leave it at false.
    BenchStore::Value value;
};

// Each override notes the call and then passes it on to BenchStore, so the page gets its answers
// from the values held here and the list keeps the order of the calls.
class RecordingStore : public BenchStore
{
public:
    DataTypeHandle dataType() override { return add(Call::DataType), BenchStore::dataType(); }
    bool getString(Key k, SharedString* v) override { return add(Call::GetString, k), BenchStore::getString(k, v); }
    bool getDouble(Key k, double* v) override { return add(Call::GetDouble, k), BenchStore::getDouble(k, v); }
    bool getUInt32(Key k, std::uint32_t* v) override { return add(Call::GetUInt32, k), BenchStore::getUInt32(k, v); }
    bool getInt32(Key k, std::int32_t* v) override { return add(Call::GetInt32, k), BenchStore::getInt32(k, v); }
    bool getBool(Key k, bool* v) override { return add(Call::GetBool, k), BenchStore::getBool(k, v); }
    bool isCategoryEnabled(const SharedString& n) override
    {
        return add(Call::IsCategoryEnabled, n), BenchStore::isCategoryEnabled(n);
    }
    // The category is not kept; replay() passes null in its place.
    void enableCategory(PropertyCategory* c) override { add(Call::Enable), BenchStore::enableCategory(c); }
    void disableCategory(PropertyCategory* c) override { add(Call::Disable), BenchStore::disableCategory(c); }
    void setString(Key k, const SharedString* v) override
    {
        // The characters are copied because the recorded call has to outlast the page's string.
        // The range begin to end gives the length, without need of a terminator.
        add(Call::SetString, k, std::string(v->begin, v->end)), BenchStore::setString(k, v);
    }
    void setDouble(Key k, const double* v) override { add(Call::SetDouble, k, *v), BenchStore::setDouble(k, v); }
    void setUInt32(Key k, const std::uint32_t* v) override { add(Call::SetUInt32, k, *v), BenchStore::setUInt32(k, v); }
    void setInt32(Key k, const std::int32_t* v) override { add(Call::SetInt32, k, *v), BenchStore::setInt32(k, v); }
    void setBool(Key k, const bool* v) override { add(Call::SetBool, k, *v), BenchStore::setBool(k, v); }

    std::vector<Call> calls;

private:
    void add(Call::Op op, const SharedString& key = SharedString(), BenchStore::Value value = false)
    {
        calls.push_back(Call{op, key, value});
    }
};

void replay(BenchStore& store, const std::vector<Call>& calls)
{
    // Targets for the getters. Their contents are never looked at, so they start without values;
    // only the calls count.
    SharedString text;
    double d;
    std::uint32_t u;
    std::int32_t i;
    bool b;
    for (const Call& c : calls) {
        switch (c.op) {
        case Call::GetString: store.getString(c.key, &text); break;
        case Call::GetDouble: store.getDouble(c.key, &d); break;
        case Call::GetUInt32: store.getUInt32(c.key, &u); break;
        case Call::GetInt32: store.getInt32(c.key, &i); break;
        case Call::GetBool: store.getBool(c.key, &b); break;
        case Call::SetString: {
            // Turning the recorded text back into a SharedString happens inside the timed replay
            // and so counts towards the baseline.
            const std::string& s = std::get<std::string>(c.value);
            text.assign(s.data(), std::uint32_t(s.size()));
            store.setString(c.key, &text);
            break;
        }
        case Call::SetDouble: store.setDouble(c.key, &std::get<double>(c.value)); break;
        case Call::SetUInt32: store.setUInt32(c.key, &std::get<std::uint32_t>(c.value)); break;
        case Call::SetInt32: store.setInt32(c.key, &std::get<std::int32_t>(c.value)); break;
        case Call::SetBool: store.setBool(c.key, &std::get<bool>(c.value)); break;
        // The result is otherwise unused; DoNotOptimize makes the compiler treat it as needed.
        case Call::DataType: benchmark::DoNotOptimize(store.dataType()); break;
        case Call::IsCategoryEnabled: benchmark::DoNotOptimize(store.isCategoryEnabled(c.key)); break;
        case Call::Enable: store.enableCategory(nullptr); break;
        case Call::Disable: store.disableCategory(nullptr); break;
        }
    }
}

// A page showing the table of a type, every alarm of it enabled and saved once.
struct Fixture
{
    explicit Fixture(DataTypeHandle type) : parent(&host), page(newPage())
    {
        // The widgets have to exist before load() fills them, and the type has to be set before
        // load(), as it decides which table is current below.
        page->createWidget(&parent);
        store.type = type;
        page->load(&store);
        // The table is reached through the widget tree: the page must contain a QStackedWidget
        // whose current widget is a QTableView.
        auto* view = qobject_cast<QTableView*>(parent.findChild<QStackedWidget*>()->currentWidget());
        QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            model->setData(model->index(row, 0), int(Qt::Checked), Qt::CheckStateRole);
            model->setData(model->index(row, 2), QStringLiteral("Alarm %1 of the tank farm").arg(row));
        }
        // Writes the edits made through the model into the store, so that a later load() finds
        // every alarm enabled and named.
        page->save(&store, true);
    }
    // The destructor's body runs before the members are destroyed, so the page is released while
    // parent and store are still alive.
    ~Fixture() { page->release(); }

    BenchHostWidget parent;
    QtPage* page;
    BenchStore store;
};

// The page's load or save against the same store calls replayed, on the same store.
void loadPair(benchmark::State& state, DataTypeHandle type)
{
    Fixture f(type);
    RecordingStore recording;
    // Type and values are both copied, so that the page meets the same data here as in f.store;
    // other data could lead it to make other calls.
    recording.type = type;
    recording.values = f.store.values;
    f.page->load(&recording);
    // The replay works on the plain store: on the recording one each call would be noted again,
    // adding its cost and growing the very list being walked.
    vel::bench::interleaved(
        state, "replay", [&] { f.page->load(&f.store); }, [&] { replay(f.store, recording.calls); });
}

void savePair(benchmark::State& state, DataTypeHandle type)
{
    Fixture f(type);
    RecordingStore recording;
    recording.type = type;
    recording.values = f.store.values;
    // One untimed save supplies the calls. Nothing edits the page between rounds, so each timed
    // save starts from the same page contents.
    f.page->save(&recording, true);
    vel::bench::interleaved(
        state, "replay", [&] { f.page->save(&f.store, true); }, [&] { replay(f.store, recording.calls); });
}

// Each entry yields two benchmarks, for example load_analog and save_analog.
const struct
{
    const char* name;
    DataTypeHandle type;
} tables[] = {{"analog", 0}, {"boolean", 10}, {"bitarray", 13}, {"default", 11}};

} // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<vel::bench::RatioGoal> goals{{"page_open", "stock", 1.25}};
    for (const auto& t : tables) {
        const std::string load = std::string("load_") + t.name;
        const std::string save = std::string("save_") + t.name;
        // The name registered must equal the goal's name, since the reporter looks up the measured
        // ratio by it.
        benchmark::RegisterBenchmark(load.c_str(), loadPair, t.type);
        benchmark::RegisterBenchmark(save.c_str(), savePair, t.type);
        // The page's own share at most 25 %: ours at most 4/3 of the store calls alone.
        goals.push_back({load, "replay", 4.0 / 3.0, true});
        // The last field also prints the page's own share, 1 - 1 / ratio: a ratio of 1.25 shows as
        // 20 %, the goal of 4/3 as 25 %.
        goals.push_back({save, "replay", 4.0 / 3.0, true});
    }
    return vel::bench::runWithRatios(argc, argv, goals);
}
