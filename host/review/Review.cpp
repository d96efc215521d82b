/*
 * Judges the alarm settings of a project's variables as the dialog page shows them. For each
 * variable a store is made over a copy, the page loads it, shownAlarms() reads the table, and
 * reviewOne() applies the rules that need one variable. ProjectReview gathers the findings and
 * figures, and finish() adds what can be known only after the last variable: shared names and the
 * order of the priority bands. Findings stay in memory for run() or go to a temporary file for
 * stream(), from which ReviewRun later merges them with the shared names. Both ways rely on the
 * variables coming in project order.
 */
#include "review/Review.h"

#include "project/DataTypes.h"
#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "project/Project.h"
#include "pagehost/ProjectStore.h"
#include "review/ReviewReport.h"
#include "review/ReviewSettings.h"
#include "source/dialog/AlarmingDefinitions.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QDataStream>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QStringList>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace vel::host {

const char Review::levelOrder[] = "level-order";
const char Review::levelOutOfRange[] = "level-out-of-range";
const char Review::duplicateName[] = "duplicate-name";
const char Review::nameInOtherVariable[] = "name-in-other-variable";
const char Review::emptyName[] = "empty-name";
const char Review::missingDescription[] = "missing-description";
const char Review::textOutsideCodePage[] = "text-outside-code-page";
const char Review::zeroDeadband[] = "zero-deadband";
const char Review::zeroRateTime[] = "zero-rate-time";
const char Review::enabledWhileAlarmingOff[] = "enabled-while-alarming-off";
const char Review::priorityOrder[] = "priority-order";

namespace {

// The page's table layout and limits, read as the page shows them.
namespace page = variable::dialog::plugins;
using page::LimitRange;
using page::limitRangeOf;

// Rows 0 to 3 of the analog table are HI_HI, HI, LO and LO_LO.
constexpr int levelRows = page::levelCount;

using Kind = AlarmKind;

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Level:
        return QStringLiteral("level");
    case Kind::RateOfChange:
        return QStringLiteral("rateOfChange");
    case Kind::BadStatus:
        return QStringLiteral("badStatus");
    case Kind::Boolean:
        return QStringLiteral("boolean");
    case Kind::BitArray:
        break;
    }
    return QStringLiteral("bitArray");
}

QString number(double d)
{
    // The shortest digits that still read back as the same double, so 0.1 appears with one decimal
    // and not with its binary remainder.
    return QLocale().toString(d, 'g', QLocale::FloatingPointShortest);
}

// One alarm as the page's table shows it.
struct ShownAlarm
{
    int row;
    QString id;
    QString type;
    Kind kind;
    bool enabled;
    QString name;
    int priority;
    QString area;
    QString description;
    // Both are invalid for the kinds without a limit or a change, so the kind has to be checked
    // first.
    QVariant first;  // limit or change
    QVariant second; // deadband or time
};

// The texts as stored: the page shows a best fit of those its narrow text cannot hold.
QVector<ShownAlarm> shownAlarms(const QAbstractItemModel& table, const QStringList& ids, const ProjectStore& store)
{
    QVector<ShownAlarm> alarms;
    const int columns = table.columnCount();
    // A common column's place in the model depends on how many columns the table has, so it goes
    // through modelColumnOf().
    const auto cell = [&table, columns](int row, page::CommonColumn column, int role = Qt::EditRole) {
        return table.data(table.index(row, page::modelColumnOf(column, columns)), role);
    };
    const auto kindCell = [&table](int row, page::AnalogColumn column) {
        return table.data(table.index(row, page::firstKindColumn + column), Qt::EditRole);
    };
    // ids has to be in the table's row order, as an id is matched to its row by position alone;
    // the shorter of the two ends the loop.
    for (int row = 0; row < ids.size() && row < table.rowCount(); ++row) {
        const Kind kind = alarmKindOf(ids[row]);
        // The key of each text made in place: three texts on every row of every variable.
        std::string key = page::alarmKeyPrefix + ProjectStore::toNarrow(ids[row]).toStdString();
        const std::size_t prefix = key.size();
        // The longest suffix, ":Description", has 12 characters, so 16 to spare keep the key from
        // being allocated again.
        key.reserve(prefix + 16);
        const auto text = [&](page::CommonColumn column, const char* suffix) {
            key.resize(prefix);
            key += suffix;
            return store.originalOf(key, cell(row, column).toString());
        };
        const bool valued = kind == Kind::Level || kind == Kind::RateOfChange;
        alarms.append({row, ids[row], cell(row, page::TypeColumn).toString(), kind,
                       cell(row, page::EnabledColumn, Qt::CheckStateRole).toInt() == Qt::Checked,
                       text(page::NameColumn, ":Name"), cell(row, page::PriorityColumn).toInt(),
                       text(page::AreaColumn, ":Area"), text(page::DescriptionColumn, ":Description"),
                       valued ? kindCell(row, page::LevelColumn) : QVariant(),
                       valued ? kindCell(row, page::DeadbandColumn) : QVariant()});
    }
    return alarms;
}

// A finding with the place it sorts to: by variable, then by row.
struct Placed
{
    // For findings on the project as a whole this is the number of variables, which puts them
    // after the last one.
    int variable;
    // -1 for a finding on the variable itself, which comes before those of its alarms.
    int row;
    ReviewFinding finding;
};

// Applies the rules for one variable and appends to out in the order found. It keeps a reference
// to the variable and a borrowed pointer, so both have to outlive it; the index serves only for
// sorting.
class VariableReview
{
public:
    VariableReview(const Variable& variable, int index, std::vector<Placed>* out)
        : m_variable(variable)
        , m_index(index)
        , m_out(out)
    {
    }

    // A null alarm stands for the variable as a whole: row -1, and no alarm id or type.
    void add(const ShownAlarm* alarm, const char* id, ReviewFinding::Level level, const QString& text)
    {
        ReviewFinding finding{QString::fromLatin1(id), level, m_variable.name, QString(), QString(), text};
        if (alarm) {
            finding.alarm = alarm->id;
            finding.alarmType = alarm->type;
        }
        m_out->push_back({m_index, alarm ? alarm->row : -1, finding});
    }

    void checkLevelOrder(const QVector<ShownAlarm>& alarms, const LimitRange& range)
    {
        // The page's rule: the enabled levels fall strictly and stay in the type's range.
        double previous = std::numeric_limits<double>::infinity();
        const ShownAlarm* above = nullptr;
        // With HI disabled, HI_HI is compared directly with LO. The first breach ends the check,
        // so a table gets at most one such finding: 90, 95, 20, 10 is reported on HI, at 95. Equal
        // limits are a breach too.
        for (int row = 0; row < levelRows && row < alarms.size(); ++row) {
            const ShownAlarm& alarm = alarms[row];
            if (!alarm.enabled)
                continue;
            const double limit = alarm.first.toDouble();
            if (limit < range.lowest || limit > range.highest) {
                add(&alarm, Review::levelOrder, ReviewFinding::Level::Error,
                    Review::tr("the limit %1 is outside the range of the type, %2 to %3")
                        .arg(number(limit), number(range.lowest), number(range.highest)));
                return;
            }
            if (above && limit >= previous) {
                add(&alarm, Review::levelOrder, ReviewFinding::Level::Error,
                    Review::tr("%1 at %2 is not below %3 at %4: the levels should fall from HI_HI to LO_LO")
                        .arg(alarm.type, number(limit), above->type, number(previous)));
                return;
            }
            previous = limit;
            above = &alarm;
        }
    }

    void checkStoredLimits(ProjectStore& store, const QVector<ShownAlarm>& alarms, const LimitRange& range)
    {
        // Unlike the order check this goes on after a finding, so several levels of one table can
        // be reported.
        for (int row = 0; row < levelRows && row < alarms.size(); ++row) {
            const ShownAlarm& alarm = alarms[row];
            if (!alarm.enabled)
                continue;
            const QByteArray key = ProjectStore::toNarrow(QLatin1String(page::alarmKeyPrefix) + alarm.id + QLatin1String(":Limit"));
            double stored = 0.0;
            if (!store.getDouble(kor::SharedString(key.constData()), &stored))
                continue;
            if (stored < range.lowest || stored > range.highest)
                add(&alarm, Review::levelOutOfRange, ReviewFinding::Level::Error,
                    Review::tr("the store holds the limit %1, outside %2 to %3 of the type %4; the dialog shows %5")
                        .arg(number(stored), number(range.lowest), number(range.highest), m_variable.type,
                             number(alarm.first.toDouble())));
        }
    }

    // Each alarm is compared with the rows above it and reported once at most: three enabled
    // alarms of one name in rows 0, 1 and 2 give findings on 1 and 2, both naming row 0. Empty
    // names are equal to each other as well.
    void checkNames(const QVector<ShownAlarm>& alarms)
    {
        // The page's rule: enabled alarms of one table compared exactly.
        for (int j = 0; j < alarms.size(); ++j) {
            if (!alarms[j].enabled)
                continue;
            for (int i = 0; i < j; ++i)
                if (alarms[i].enabled && alarms[i].name == alarms[j].name) {
                    add(&alarms[j], Review::duplicateName, ReviewFinding::Level::Error,
                        Review::tr("the name \"%1\" is also the name of %2 in this variable")
                            .arg(alarms[j].name, alarms[i].type));
                    break;
                }
        }
    }

    // Every text the page got in a form it cannot show, on its alarm.
    void checkTexts(const ProjectStore& store, const QVector<ShownAlarm>& alarms)
    {
        for (const ProjectStore::TextOutside& text : store.textsOutsideCodePage()) {
            const QString key = QString::fromStdString(text.key);
            // The colon after the id keeps an id from matching a longer one that begins with it. A
            // text that belongs to no alarm in the table is reported on the variable, as on stays
            // null. Disabled alarms are included here.
            const ShownAlarm* on = nullptr;
            for (const ShownAlarm& alarm : alarms)
                if (key.startsWith(QLatin1String(page::alarmKeyPrefix) + alarm.id + QLatin1Char(':')))
                    on = &alarm;
            add(on, Review::textOutsideCodePage, ReviewFinding::Level::Info,
                Review::tr("\"%1\" holds characters that %2 cannot show: the dialog shows \"%3\"; it is kept as it "
                           "is unless it is edited")
                    .arg(text.original, ProjectStore::codePageName(), text.shown));
        }
    }

    void checkEach(const ShownAlarm& alarm)
    {
        if (alarm.name.isEmpty())
            add(&alarm, Review::emptyName, ReviewFinding::Level::Warning, Review::tr("the alarm has no name"));
        if (alarm.description.isEmpty())
            add(&alarm, Review::missingDescription, ReviewFinding::Level::Info,
                Review::tr("the alarm has no description"));
        if (alarm.kind == Kind::Level && alarm.second.toDouble() == 0.0)
            add(&alarm, Review::zeroDeadband, ReviewFinding::Level::Warning,
                Review::tr("the deadband is 0: the alarm may come and go with every small change around the limit"));
        if (alarm.kind == Kind::RateOfChange && alarm.second.toUInt() == 0)
            add(&alarm, Review::zeroRateTime, ReviewFinding::Level::Warning,
                Review::tr("the time of the rate of change is 0"));
    }

private:
    const Variable& m_variable;
    int m_index;
    std::vector<Placed>* m_out;
};

// The rules that look at one variable alone.
void reviewOne(const Variable& variable, int index, const DataType& type, ProjectStore& store,
               const QVector<ShownAlarm>& alarms, std::vector<Placed>* out)
{
    VariableReview review(variable, index, out);
    if (tableOf(type) == AlarmTable::Analog) {
        const LimitRange range = limitRangeOf(type.code);
        review.checkLevelOrder(alarms, range);
        review.checkStoredLimits(store, alarms, range);
    }
    // The order of the checks shows in the result: sorting is stable, so within a row level
    // findings come before names, names before texts, and those before checkEach()'s.
    review.checkNames(alarms);
    review.checkTexts(store, alarms);
    int enabled = 0;
    for (const ShownAlarm& alarm : alarms) {
        if (!alarm.enabled)
            continue;
        ++enabled;
        review.checkEach(alarm);
    }
    // Said once for the variable, with the number of enabled alarms, and not on each alarm.
    if (enabled > 0 && !variable.alarming)
        review.add(nullptr, Review::enabledWhileAlarmingOff, ReviewFinding::Level::Warning,
                   Review::tr("%n alarm(s) enabled, but alarming is off for this variable: none of them is raised",
                              nullptr, enabled));
}

// By variable, then by row; in the order found within a row.
void sortPlaced(std::vector<Placed>& placed)
{
    // A stable sort keeps the order in which the rules ran for findings of one row, so that run()
    // and stream() list them alike.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.variable != b.variable ? a.variable < b.variable : a.row < b.row;
    });
}

// Where an enabled alarm's name is used: a few ints, as every enabled alarm has one.
struct NameUse
{
    int variable;
    int row;
    int name;  // in NameTable::names
    int label; // in NameTable::labels
};

// The enabled alarms' names, in project order, and for each name the variables
// that use it: linear in the uses, as a default name may be on every variable.
class NameTable
{
public:
    // All uses in a variable have to come together, as last is the only memory of variables
    // already counted. A name on variables 0, 0, 3 and 5 ends with variables 3, first 0, second 3
    // and last 5.
    void add(const QString& name, int variable, int row, const QString& alarm, const QString& type)
    {
        auto found = m_ids.constFind(name);
        if (found == m_ids.cend()) {
            found = m_ids.insert(name, int(m_names.size()));
            m_names.push_back({name, 0, -1, -1, -1});
        }
        Name& n = m_names[std::size_t(*found)];
        if (n.last != variable) { // uses come in project order
            if (n.variables == 0)
                n.first = variable;
            else if (n.variables == 1)
                n.second = variable;
            ++n.variables;
            n.last = variable;
        }
        m_uses.push_back({variable, row, *found, labelOf(alarm, type)});
    }

    // The uses whose name another variable has, each a finding.
    int sharedUses() const
    {
        return int(std::count_if(m_uses.begin(), m_uses.end(), [this](const NameUse& use) { return isShared(use); }));
    }

    // Final only after the last variable was added, since a later one may still share the name.
    bool isShared(const NameUse& use) const { return m_names[std::size_t(use.name)].variables >= 2; }
    const std::vector<NameUse>& uses() const { return m_uses; }

    ReviewFinding finding(const NameUse& use, const Project& project) const
    {
        const Name& n = m_names[std::size_t(use.name)];
        // The example must be another variable: the first to use the name, or the second when the
        // use is in the first. Only a shared name has a second, so isShared() comes before this.
        const int example = n.first != use.variable ? n.first : n.second;
        const auto nameOf = [&project](int variable) -> const QString& {
            return project.variables()[std::size_t(variable)].name;
        };
        const auto& [alarm, type] = m_labels[std::size_t(use.label)];
        return {QString::fromLatin1(Review::nameInOtherVariable), ReviewFinding::Level::Warning,
                nameOf(use.variable), alarm, type,
                Review::tr("the name \"%1\" is also used in %n other variable(s), such as %2", nullptr,
                           n.variables - 1)
                    .arg(n.name, nameOf(example))};
    }

private:
    struct Name
    {
        QString name;
        int variables; // distinct
        int first;
        int second;
        int last;
    };

    // An alarm's id and type column: a handful of pairs in any project.
    int labelOf(const QString& alarm, const QString& type)
    {
        for (std::size_t i = m_labels.size(); i-- > 0;)
            if (m_labels[i].first == alarm && m_labels[i].second == type)
                return int(i);
        m_labels.emplace_back(alarm, type);
        return int(m_labels.size()) - 1;
    }

    QHash<QString, int> m_ids;
    std::vector<Name> m_names;
    std::vector<NameUse> m_uses;
    std::vector<std::pair<QString, QString>> m_labels;
};

// The findings of each variable as they are found, in a temporary file (or,
// when none can be made, in memory): a project may have a finding on every alarm.
class FindingFile
{
public:
    FindingFile()
    {
        // QTemporaryFile removes its file when destroyed, so the findings last as long as this
        // object.
        auto file = std::make_unique<QTemporaryFile>();
        if (file->open()) {
            m_device = std::move(file);
        } else {
            auto buffer = std::make_unique<QBuffer>();
            buffer->open(QIODevice::ReadWrite);
            m_device = std::move(buffer);
        }
        m_stream.setDevice(m_device.get());
        // QString goes out as it is held, without swapping its bytes.
        m_stream.setByteOrder(QDataStream::LittleEndian);
    }

    // The variable goes out as its index, without its name, which read() looks up. Fields and
    // widths have to match read() exactly, as nothing written here marks where one finding ends.
    void write(const Placed& p)
    {
        const ReviewFinding& f = p.finding;
        m_stream << qint32(p.variable) << qint32(p.row) << quint8(f.level) << f.id << f.alarm << f.alarmType
                 << f.text;
    }

    bool rewind(QString* error)
    {
        // A write that failed is reported here: write() gives no answer, but the stream keeps its
        // bad status. Starting over from 0 lets the findings be read more than once.
        if (m_stream.status() != QDataStream::Ok || !m_device->seek(0)) {
            *error = Review::tr("the findings could not be kept in a temporary file: %1")
                         .arg(m_device->errorString());
            return false;
        }
        m_stream.resetStatus();
        return true;
    }

    // The next finding, its variable's name taken from the project.
    bool read(Placed* p, const Project& project)
    {
        // The end of the data leaves the status Ok, which is how failed() tells it from a broken
        // read.
        if (m_device->atEnd())
            return false;
        qint32 variable = 0;
        qint32 row = 0;
        quint8 level = 0;
        ReviewFinding& f = p->finding;
        m_stream >> variable >> row >> level >> f.id >> f.alarm >> f.alarmType >> f.text;
        // The index is tested before it is used to look up the name. Findings on the project would
        // not pass, having the number of variables as theirs; they are kept in memory and not
        // written.
        if (m_stream.status() != QDataStream::Ok || variable < 0 || std::size_t(variable) >= project.variables().size())
            return false;
        p->variable = variable;
        p->row = row;
        f.level = ReviewFinding::Level(level);
        f.variable = project.variables()[std::size_t(variable)].name;
        return true;
    }

    bool failed() const { return m_stream.status() != QDataStream::Ok; }
    QString errorString() const { return m_device->errorString(); }

private:
    std::unique_ptr<QIODevice> m_device;
    QDataStream m_stream;
};

// The counted alarms of one area, in all and by band.
struct AreaCount
{
    int alarms = 0;
    QVector<int> bands;
};

// The figures and findings of a project, gathered variable by variable: those
// of each variable into the file when there is one, else into memory.
class ProjectReview
{
public:
    // Project and settings are kept by reference and file is not owned, so all three have to
    // outlive the review. byBand gets one entry per band in the settings' order, and bandOf()
    // indexes it.
    ProjectReview(const Project& project, const ReviewSettings& settings, FindingFile* file)
        : m_project(project)
        , m_settings(settings)
        , m_file(file)
    {
        m_result.variables = int(project.variables().size());
        m_result.tolerance = settings.tolerance();
        for (const ReviewSettings::Band& band : settings.bands())
            m_result.byBand.append({band, 0, 0.0});
    }

    // One variable's alarms as the page shows them, the store it loaded them from.
    void addVariable(int index, const DataType& type, ProjectStore& store, const QVector<ShownAlarm>& alarms)
    {
        // Variables have to be added in ascending order: the file is sorted only within each
        // variable, and NameTable counts on it too.
        const Variable& variable = m_project.variables()[std::size_t(index)];
        m_found.clear();
        reviewOne(variable, index, type, store, alarms, &m_found);
        sortPlaced(m_found);
        for (Placed& p : m_found) {
            ++m_counts[std::size_t(p.finding.level)];
            if (m_file)
                m_file->write(p);
            else
                m_placed.push_back(std::move(p));
        }
        for (const ShownAlarm& alarm : alarms) {
            if (!alarm.enabled)
                continue;
            // An empty name is left out, as it would otherwise be reported as shared among the
            // variables that have one. Names are kept even with alarming off, while the figures
            // take in only variables with alarming on.
            if (!alarm.name.isEmpty())
                m_names.add(alarm.name, index, alarm.row, alarm.id, alarm.type);
            if (variable.alarming)
                count(alarm);
        }
    }

    // The findings across variables, and with the file's the counts of each
    // level; without a file all of them in order in the result.
    ReviewResult finish()
    {
        for (std::size_t kind = 0; kind < m_kinds.size(); ++kind)
            if (m_kinds[kind] > 0)
                m_result.byKind.insert(kindName(Kind(kind)), m_kinds[kind]);
        // Copying the bands from the hash into a QMap sorts the areas by name, so their findings
        // come in a fixed order.
        for (auto it = m_areas.cbegin(); it != m_areas.cend(); ++it) {
            m_result.byArea.insert(it.key(), it->alarms);
            m_areaBands.insert(it.key(), it->bands);
        }
        addBandShares();
        addPriorityOrder();
        // Counted here for both ways; with a file the findings themselves are made later, in
        // forEachFinding().
        m_counts[std::size_t(ReviewFinding::Level::Warning)] += m_names.sharedUses();
        if (!m_file) {
            for (const NameUse& use : m_names.uses())
                if (m_names.isShared(use))
                    m_placed.push_back({use.variable, use.row, m_names.finding(use, m_project)});
            // The shared names were added last, so the stable sort leaves them behind the other
            // findings of their row, and the project's findings end up at the end.
            sortPlaced(m_placed);
            m_result.findings.reserve(int(m_placed.size()));
            for (Placed& p : m_placed)
                m_result.findings.append(std::move(p.finding));
            m_placed.clear();
        }
        // The result is moved out, so finish() can be called once only.
        return std::move(m_result);
    }

    const std::array<int, 3>& counts() const { return m_counts; }
    NameTable takeNames() { return std::move(m_names); }
    // With a file m_placed holds nothing but the findings on priority order; without one finish()
    // has emptied it.
    std::vector<Placed> takePriorityOrder() { return std::move(m_placed); }

private:
    // An enabled alarm of a variable with alarming on, in the figures.
    void count(const ShownAlarm& alarm)
    {
        ++m_result.enabledAlarms;
        ++m_kinds[std::size_t(alarm.kind)];
        const int band = m_settings.bandOf(alarm.priority);
        ++m_result.byBand[band].alarms;
        AreaCount& area = m_areas[alarm.area];
        if (area.bands.isEmpty())
            area.bands.fill(0, m_result.byBand.size());
        ++area.alarms;
        ++area.bands[band];
    }

    // The shares of the whole project, so after its last variable.
    void addBandShares()
    {
        // With 5 of 20 alarms the share is 25. Without alarms the shares keep their 0, which
        // avoids dividing by 0.
        for (ReviewResult::BandCount& count : m_result.byBand)
            if (m_result.enabledAlarms > 0)
                count.share = 100.0 * count.alarms / m_result.enabledAlarms;
    }

    // Configured alarms are judged by the order of their bands only: the
    // targets are for the alarms as annunciated. For the project, then for
    // each area when there are several.
    void addPriorityOrder()
    {
        QVector<int> all;
        for (const ReviewResult::BandCount& count : m_result.byBand)
            all << count.alarms;
        // place stands in for the row, so the sort keeps the project first and then the areas by
        // name.
        int place = 0;
        if (!inPriorityOrder(all))
            addPlaced({m_result.variables, place++, outOfOrder(all, nullptr)});
        // A single area would have the same counts as the project.
        if (m_areaBands.size() < 2)
            return;
        for (auto it = m_areaBands.cbegin(); it != m_areaBands.cend(); ++it)
            if (!inPriorityOrder(*it))
                addPlaced({m_result.variables, place++, outOfOrder(*it, &it.key())});
    }

    void addPlaced(Placed p)
    {
        ++m_counts[std::size_t(p.finding.level)];
        m_placed.push_back(std::move(p));
    }

    // Each band with alarms has fewer than the band below it.
    static bool inPriorityOrder(const QVector<int>& counts)
    {
        // The band below is the one before in the list. 50, 20, 5 is in order; 50, 5, 20 is not.
        // Nor is 10, 0, 3, as an empty band below leaves nothing to be fewer than, while an empty
        // band itself is passed over.
        for (int i = 1; i < counts.size(); ++i)
            if (counts[i] > 0 && counts[i] >= counts[i - 1])
                return false;
        return true;
    }

    ReviewFinding outOfOrder(const QVector<int>& counts, const QString* area) const
    {
        QStringList bands;
        for (int i = 0; i < counts.size(); ++i)
            bands << Review::tr("%1 %2").arg(counts[i]).arg(m_result.byBand[i].band.label);
        const QString figures = bands.join(QStringLiteral(", "));
        const QString text =
            area ? Review::tr("the area %1 has %2 alarms: each priority band should have fewer than the band below it")
                       .arg(ReviewReport::areaLabel(*area), figures)
                 : Review::tr("the project has %1 alarms: each priority band should have fewer than the band below it")
                       .arg(figures);
        return {QString::fromLatin1(Review::priorityOrder), ReviewFinding::Level::Warning, QString(), QString(),
                QString(), text};
    }

    const Project& m_project;
    const ReviewSettings& m_settings;
    FindingFile* m_file;
    ReviewResult m_result;
    std::vector<Placed> m_found; // of the variable at hand
    std::vector<Placed> m_placed;
    std::array<int, 3> m_counts{};
    std::array<int, 5> m_kinds{};
    NameTable m_names;
    QHash<QString, AreaCount> m_areas;
    QMap<QString, QVector<int>> m_areaBands; // the counted alarms of each area by band, by name
};

} // namespace

class ReviewRun::Spool
{
public:
    // Borrowed: forEachFinding() looks names up in it, so the project has to outlive the run and
    // keep its variables in place.
    const Project* project = nullptr;
    ReviewResult result;
    std::array<int, 3> counts{};
    std::unique_ptr<FindingFile> file;
    NameTable names;
    std::vector<Placed> priorityOrder;
};

ReviewRun::ReviewRun(std::unique_ptr<Spool> spool)
    : m_spool(std::move(spool))
{
}

// Moving hands over the spool, and a moved-from run has none, so its other methods may not be
// called.
ReviewRun::ReviewRun(ReviewRun&&) noexcept = default;
ReviewRun& ReviewRun::operator=(ReviewRun&&) noexcept = default;
ReviewRun::~ReviewRun() = default;

// Its findings list stays empty in a streamed run; they come from forEachFinding().
const ReviewResult& ReviewRun::result() const
{
    return m_spool->result;
}

int ReviewRun::countOf(ReviewFinding::Level level) const
{
    return m_spool->counts[std::size_t(level)];
}

// The file's findings are in order already; those of the shared names go in
// after the file's of their alarm's row, as a stable sort by row puts them.
bool ReviewRun::forEachFinding(const std::function<void(const ReviewFinding&)>& each, QString* error) const
{
    // The method is const, yet it moves the position of the file: the callback must not call it
    // again, and two threads may not run it at once.
    Spool& s = *m_spool;
    if (!s.file->rewind(error))
        return false;
    const std::vector<NameUse>& uses = s.names.uses();
    std::size_t next = 0;
    // Passes on the shared names that sort before the given place; next goes only forward, so each
    // use is looked at once. A use in row 1 waits while the file gives findings for row 1 and
    // comes out at the first one for a later row.
    const auto namesBefore = [&](int variable, int row) {
        for (; next < uses.size(); ++next) {
            const NameUse& use = uses[next];
            if (use.variable > variable || (use.variable == variable && use.row >= row))
                break;
            if (s.names.isShared(use))
                each(s.names.finding(use, *s.project));
        }
    };
    Placed p{0, 0, {}};
    while (s.file->read(&p, *s.project)) {
        namesBefore(p.variable, p.row);
        each(p.finding);
    }
    // By then the callback may have been given part of the findings, so a caller has to drop them
    // when this is false.
    if (s.file->failed()) {
        *error = Review::tr("the findings could not be read back from a temporary file: %1")
                     .arg(s.file->errorString());
        return false;
    }
    // Shared names behind the file's last finding are still due; the largest int lies after every
    // variable.
    namesBefore(std::numeric_limits<int>::max(), 0);
    for (const Placed& order : s.priorityOrder)
        each(order.finding);
    return true;
}

Review::Review(HeadlessPage& page)
    : m_page(page)
{
}

namespace {

void reviewAll(HeadlessPage& page, const Project& project, ProjectReview& review)
{
    variable::dialog::PropertyCategory* category = page.services()->alarmingCategory();
    for (int index = 0; index < int(project.variables().size()); ++index) {
        const Variable& variable = project.variables()[std::size_t(index)];
        const std::optional<DataType> type = findDataType(variable.type);
        // A variable of unknown type adds nothing, though it is counted in the result's variables.
        if (!type)
            continue;
        // The project is const and the store takes a pointer to a variable that is not, so the
        // page works on a copy.
        Variable copy = variable;
        ProjectStore store(&copy, category);
        page.load(&store);
        const QAbstractItemModel* table = page.shownTable();
        if (!table)
            continue;
        review.addVariable(index, *type, store, shownAlarms(*table, alarmIdsOf(tableOf(*type)), store));
    }
}

} // namespace

ReviewResult Review::run(const Project& project, const ReviewSettings& settings)
{
    ProjectReview review(project, settings, nullptr);
    reviewAll(m_page, project, review);
    return review.finish();
}

ReviewRun Review::stream(const Project& project, const ReviewSettings& settings)
{
    auto spool = std::make_unique<ReviewRun::Spool>();
    spool->project = &project;
    spool->file = std::make_unique<FindingFile>();
    ProjectReview review(project, settings, spool->file.get());
    reviewAll(m_page, project, review);
    // finish() comes first: it adds the last counts and still needs the names, which are then
    // moved out.
    spool->result = review.finish();
    spool->counts = review.counts();
    spool->names = review.takeNames();
    spool->priorityOrder = review.takePriorityOrder();
    return ReviewRun(std::move(spool));
}

// Applies only the rules that look at one variable, so shared names and priority order are not
// reported here.
QVector<ReviewFinding> Review::runVariable(const Variable& variable)
{
    QVector<ReviewFinding> findings;
    const std::optional<DataType> type = findDataType(variable.type);
    if (!type)
        return findings;
    Variable copy = variable;
    ProjectStore store(&copy, m_page.services()->alarmingCategory());
    m_page.load(&store);
    const QAbstractItemModel* table = m_page.shownTable();
    if (!table)
        return findings;
    std::vector<Placed> placed;
    // The index is 0 as there is no project; with one variable the sort goes by row alone.
    reviewOne(variable, 0, *type, store, shownAlarms(*table, alarmIdsOf(tableOf(*type)), store), &placed);
    sortPlaced(placed);
    findings.reserve(int(placed.size()));
    for (Placed& p : placed)
        findings.append(std::move(p.finding));
    return findings;
}

} // namespace vel::host
