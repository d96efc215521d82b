/*
 * Reads the "review" settings of a project file and answers which band a priority falls in and
 * where the approved file lies. readProjectFile cuts the one member out of the text with a byte
 * scan, wraps it into a small document and hands that to read; when the scan cannot tell, Qt
 * parses the whole text instead. read checks the values into locals and takes them over together
 * at the end, so a failed read leaves the settings as they were.
 */
#include "review/ReviewSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

namespace vel::host {
namespace {

// Targets are percentages: they must add up to 100, give or take rounding.
constexpr double targetSumSlack = 1e-6;

// Finds the root's "review" member in a project file's text without parsing the
// rest: a document of the whole project would be several times its size.
class RootMemberScan
{
public:
    // Keeps pointers into bytes, which must outlive the scan unchanged. find moves m_at forward
    // and does not reset it, so a scan serves one call.
    explicit RootMemberScan(const QByteArray& bytes)
        : m_at(bytes.constData())
        , m_end(bytes.constData() + bytes.size())
    {
    }

    // The member's value as text, empty when the root has none; nullopt when
    // the scan cannot tell (no object at the root, an escaped key, the member
    // twice): then the whole text is parsed, as before.
    std::optional<QByteArray> find(const char* key)
    {
        if (m_end - m_at >= 3 && std::memcmp(m_at, "\xEF\xBB\xBF", 3) == 0)
            m_at += 3;
        if (!next('{'))
            return std::nullopt;
        // An empty array stands for "no such member", which is a sure answer, unlike nullopt.
        std::optional<QByteArray> found = QByteArray();
        bool seen = false;
        skipSpace();
        if (m_at < m_end && *m_at == '}') {
            ++m_at;
            return atEnd() ? found : std::nullopt;
        }
        for (;;) {
            skipSpace();
            const char* name = m_at;
            if (!skipString())
                return std::nullopt;
            // Leaves out both quotes: "review" with them spans 8 bytes, so 6 are taken from the
            // second one on.
            const QByteArray memberKey(name + 1, int(m_at - name) - 2);
            if (memberKey.contains('\\') || !next(':'))
                return std::nullopt;
            skipSpace();
            const char* value = m_at;
            if (!skipValue())
                return std::nullopt;
            if (memberKey == key) {
                // Which of two equal keys counts is left to Qt's parser. To notice a second one,
                // the scan goes on to the root's end after a match.
                if (seen)
                    return std::nullopt;
                seen = true;
                found = QByteArray(value, int(m_at - value));
            }
            skipSpace();
            // After a comma another name has to follow, so a closing brace there makes skipString
            // fail and the scan give up.
            if (m_at < m_end && *m_at == ',') {
                ++m_at;
                continue;
            }
            if (!next('}'))
                return std::nullopt;
            return atEnd() ? found : std::nullopt;
        }
    }

private:
    void skipSpace()
    {
        while (m_at < m_end && (*m_at == ' ' || *m_at == '\t' || *m_at == '\n' || *m_at == '\r'))
            ++m_at;
    }

    // Skips white space and steps over c if it comes next; otherwise it stays at the byte that
    // differs.
    bool next(char c)
    {
        skipSpace();
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }

    bool atEnd()
    {
        skipSpace();
        return m_at == m_end;
    }

    // At a quote: past the closing one.
    bool skipString()
    {
        if (m_at == m_end || *m_at != '"')
            return false;
        for (++m_at; m_at < m_end; ++m_at) {
            if (*m_at == '\\')
                ++m_at;
            else if (*m_at == '"')
                return ++m_at, true;
        }
        return false;
    }

    // A whole value, nested ones by their brackets; what it holds is Qt's to judge.
    bool skipValue()
    {
        // Works as a stack. For [1,{"a":2}], it goes from "[" to "[{", back to "[" and to empty,
        // and the comma after that ends the value.
        std::string open; // the brackets not yet closed
        while (m_at < m_end) {
            const char c = *m_at;
            // Texts are passed as a whole, so that brackets and commas inside them do not count.
            if (c == '"') {
                if (!skipString())
                    return false;
            } else if (c == '{' || c == '[') {
                open += c;
                ++m_at;
            } else if (c == '}' || c == ']') {
                // With nothing open this bracket is the root's. It is not consumed, because find
                // checks that it is the right one.
                if (open.empty())
                    return true;
                if (open.back() != (c == '}' ? '{' : '['))
                    return false;
                open.pop_back();
                ++m_at;
            } else if (c == ',' && open.empty()) {
                return true;
            } else {
                ++m_at;
            }
        }
        return false; // the text ends inside the root
    }

    const char* m_at;
    const char* m_end;
};

} // namespace

// The defaults keep the rules that readBands enforces: each band starts right after the one
// before, the last ends at highestPriority, and the targets add up to 100. Only the label is
// translated; the name stays the same in any language.
ReviewSettings::ReviewSettings()
    : m_bands{{QStringLiteral("low"), tr("low"), 0, 399, 80.0},
              {QStringLiteral("medium"), tr("medium"), 400, 699, 15.0},
              {QStringLiteral("high"), tr("high"), 700, highestPriority, 5.0}}
{
}

bool ReviewSettings::readProjectFile(const QByteArray& bytes, QString* error)
{
    const std::optional<QByteArray> review = RootMemberScan(bytes).find("review");
    if (!review)
        return read(QJsonDocument::fromJson(bytes).object(), error);
    if (review->isEmpty())
        return read(QJsonObject(), error);
    // Wrapped under its key again, the member has the same shape for read as a whole root.
    return read(QJsonDocument::fromJson("{\"review\":" + *review + '}').object(), error);
}

// Without a "review" member the settings stay as they are, which on a new object means the
// defaults. error must point to a string, as failures write to it untested.
bool ReviewSettings::read(const QJsonObject& projectRoot, QString* error)
{
    const QJsonValue review = projectRoot.value(QLatin1String("review"));
    if (review.isUndefined())
        return true;
    if (!review.isObject()) {
        *error = tr("review: an object is expected");
        return false;
    }
    const QJsonObject settings = review.toObject();
    // Inside a "review" object, a missing tolerance gives the default and a missing baseline gives
    // none, while missing bands keep those held now.
    double tolerance = defaultTolerance;
    QVector<Band> bands = m_bands;
    QString baseline;
    if (!readTolerance(settings.value(QLatin1String("tolerance")), &tolerance, error)
        || !readBands(settings.value(QLatin1String("bands")), &bands, error)
        || !readBaseline(settings.value(QLatin1String("baseline")), &baseline, error))
        return false;
    m_bands = bands;
    m_tolerance = tolerance;
    m_baseline = baseline;
    return true;
}

bool ReviewSettings::readBaseline(const QJsonValue& value, QString* baseline, QString* error)
{
    if (value.isUndefined())
        return true;
    // An empty path is refused because an empty m_baseline already means that none is named.
    if (!value.isString() || value.toString().isEmpty()) {
        *error = tr("review.baseline: the path of the approved project file is expected");
        return false;
    }
    *baseline = value.toString();
    return true;
}

bool ReviewSettings::readTolerance(const QJsonValue& value, double* tolerance, QString* error)
{
    if (value.isUndefined())
        return true;
    *tolerance = value.toDouble(-1.0);
    // What is no number became -1, and a refused value is left in *tolerance; read passes a local
    // and drops it on failure.
    if (!value.isDouble() || *tolerance < 0.0 || *tolerance > 100.0) {
        *error = tr("review.tolerance: a number of percentage points from 0 to 100 is expected");
        return false;
    }
    return true;
}

// A band gives only its end, and its start follows from the one before, so gaps and overlaps
// cannot be expressed. Ends of 499 and 1000 make 0 to 499 and 500 to 1000.
bool ReviewSettings::readBands(const QJsonValue& value, QVector<Band>* bands, QString* error)
{
    if (value.isUndefined())
        return true;
    if (!value.isArray() || value.toArray().isEmpty()) {
        *error = tr("review.bands: a list of bands is expected");
        return false;
    }
    bands->clear();
    const QJsonArray list = value.toArray();
    int from = lowestPriority;
    double sum = 0.0;
    for (int i = 0; i < list.size(); ++i) {
        Band band;
        // An entry that is no object becomes an empty one here and fails on its missing name.
        if (!readBand(list[i].toObject(), QStringLiteral("review.bands[%1]").arg(i), from, &band, error))
            return false;
        bands->append(band);
        sum += band.target;
        // After a band that ends at 1000 the next would start at 1001, and readBand then finds no
        // end it could accept.
        from = band.to + 1;
    }
    if (bands->last().to != highestPriority) {
        *error = tr("review.bands: the last band must end at %1").arg(highestPriority);
        return false;
    }
    // The slack covers floating-point error only: three targets of 33.33 add up to 99.99 and are
    // refused.
    if (std::abs(sum - 100.0) > targetSumSlack) {
        *error = tr("review.bands: the targets add up to %1 instead of 100").arg(sum);
        return false;
    }
    return true;
}

bool ReviewSettings::readBand(const QJsonObject& object, const QString& place, int from, Band* band, QString* error)
{
    const QString name = object.value(QLatin1String("name")).toString();
    if (name.isEmpty()) {
        *error = tr("%1.name: a name is expected").arg(place);
        return false;
    }
    const QJsonValue to = object.value(QLatin1String("to"));
    const double last = to.toDouble(-1.0);
    // The floor test refuses an end such as 399.5. An end equal to from is allowed and makes a
    // band of one priority.
    if (!to.isDouble() || last != std::floor(last) || last < from || last > highestPriority) {
        *error = tr("%1.to: a whole number from %2 to %3 is expected")
                     .arg(place, QString::number(from), QString::number(highestPriority));
        return false;
    }
    const QJsonValue target = object.value(QLatin1String("target"));
    if (!target.isDouble() || target.toDouble() < 0.0 || target.toDouble() > 100.0) {
        *error = tr("%1.target: a percentage from 0 to 100 is expected").arg(place);
        return false;
    }
    *band = {name, name, from, int(last), target.toDouble()};
    return true;
}

// filePath leaves an absolute baseline alone and puts a relative one behind the project's folder;
// cleanPath then resolves the dots. For /plant/line/a.json, "../approved.json" gives
// /plant/approved.json.
QString ReviewSettings::baselineOf(const QString& projectPath) const
{
    if (m_baseline.isEmpty())
        return QString();
    return QDir::cleanPath(QFileInfo(projectPath).dir().filePath(m_baseline));
}

// Comparing with the ends is enough because the bands ascend without gaps: by default 399 gives
// index 0 and 400 gives 1. A priority above the last end counts to the last band, and one below 0
// to the first.
int ReviewSettings::bandOf(int priority) const
{
    for (int i = 0; i < m_bands.size(); ++i)
        if (priority <= m_bands[i].to)
            return i;
    return m_bands.size() - 1;
}

} // namespace vel::host
