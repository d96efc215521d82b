#include "pagehost/ProjectStore.h"

#include "pagehost/AbsentKey.h"
#include "pagehost/NarrowTextTesting.h"
#include "project/DataTypes.h"

#include <QVarLengthArray>

#if defined(_WIN32)
#include <windows.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <limits>

namespace vel::host {
namespace {

// JSON has no NaN or infinities: they are kept as these texts.
const char notANumber[] = "NaN";
const char infinity[] = "Infinity";
const char minusInfinity[] = "-Infinity";

using Value = PropertyMap::Value;

bool integral(const Value& v, double lowest, double highest, double* out)
{
    double d = 0;
    if (v.userType() == QMetaType::Double)
        d = v.toDouble();
    else if (const QJsonValue json = PropertyMap::jsonOf(v); json.isDouble())
        d = json.toDouble();
    else
        return false;
    if (d != std::floor(d) || d < lowest || d > highest)
        return false;
    *out = d;
    return true;
}

// Keys are ASCII as a rule: those are looked up as they are, without a QString
// made for every call.
bool isAscii(const kor::SharedString& key)
{
    const char* c = key.begin;
    // Eight at a time: the store is asked for some hundred keys a variable.
    for (; key.end - c >= 8; c += 8) {
        std::uint64_t word;
        std::memcpy(&word, c, sizeof word);
        if (word & 0x8080808080808080u)
            return false;
    }
    for (; c != key.end; ++c)
        if (static_cast<unsigned char>(*c) >= 0x80)
            return false;
    return true;
}

// So are texts, in every code page a host uses: those go between the page's
// narrow text and a QString without a QByteArray between.
bool isAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

bool asciiForTesting = false;

} // namespace

namespace testhooks {

void narrowTextAsAscii(bool on)
{
    asciiForTesting = on;
}

} // namespace testhooks

ProjectStore::ProjectStore(Variable* variable, variable::dialog::PropertyCategory* alarming, const Overlay* overlay)
    : m_variable(variable)
    , m_alarming(alarming)
    , m_overlay(overlay)
{
}

// A page's save adds its properties one by one: what the growing left spare
// was a sixth of an apply's peak memory (10^5 variables, 261 MB against 217).
ProjectStore::~ProjectStore()
{
    if (m_grown)
        m_variable->properties.squeeze();
}

QString ProjectStore::fromNarrow(const kor::SharedString& text)
{
    return fromNarrow(text.begin, int(text.length()));
}

QString ProjectStore::fromNarrow(const char* begin, int length)
{
#if defined(_WIN32)
    return QString::fromLocal8Bit(begin, length);
#else
    return QString::fromUtf8(begin, length);
#endif
}

QByteArray ProjectStore::toNarrow(const QString& text)
{
    if (asciiForTesting) {
        QByteArray ascii(text.size(), '?');
        for (int i = 0; i < text.size(); ++i)
            if (text[i].unicode() < 0x80)
                ascii[i] = char(text[i].unicode());
        return ascii;
    }
#if defined(_WIN32)
    return text.toLocal8Bit();
#else
    return text.toUtf8();
#endif
}

bool ProjectStore::narrowHolds(const QString& text)
{
    if (isAscii(text))
        return true;
    const QByteArray narrow = toNarrow(text);
    return fromNarrow(narrow.constData(), int(narrow.size())) == text;
}

const PropertyMap::Value& ProjectStore::value(Key key) const
{
    static const Value none;
    if (m_overlay) {
        const auto it = m_overlay->find(std::string_view(key.begin, key.length()));
        if (it != m_overlay->end())
            return it->second;
    }
    const auto it = find(key);
    return it == m_variable->properties.end() ? none : it->value;
}

PropertyMap::const_iterator ProjectStore::find(Key key) const
{
    const PropertyMap& properties = m_variable->properties;
    return isAscii(key) ? properties.find(QLatin1String(key.begin, int(key.length())), &m_next)
                        : properties.find(fromNarrow(key));
}

void ProjectStore::set(Key key, const Value& value)
{
    set(find(key), key, value);
}

void ProjectStore::set(PropertyMap::const_iterator at, Key key, const Value& value)
{
    PropertyMap& properties = m_variable->properties;
    // Found once: a save sets some hundred keys a variable, most of them there
    // already. An unchanged value leaves the properties alone (and shared with a copy's).
    if (at != properties.end()) {
        if (!PropertyMap::same(at->value, value))
            properties.replace(at, value);
        return;
    }
    // An absent key set to what it reads as stays absent: a save of alarms the
    // variable never had adds nothing to the file.
    if (AbsentKey::readsAs(std::string_view(key.begin, key.length()), value))
        return;
    const bool added = isAscii(key) ? properties.set(QLatin1String(key.begin, int(key.length())), value)
                                    : properties.set(fromNarrow(key), value);
    m_grown = m_grown || added;
}

variable::dialog::DataTypeHandle ProjectStore::dataType()
{
    return handleOf(m_variable->type);
}

bool ProjectStore::getString(Key key, kor::SharedString* out)
{
    const Value& v = value(key);
    if (v.userType() != QMetaType::QString)
        return false;
    const QString& text = PropertyMap::textOf(v);
    if (isAscii(text)) {
        QVarLengthArray<char, 256> narrow(text.size());
        std::transform(text.cbegin(), text.cend(), narrow.begin(), [](QChar c) { return char(c.unicode()); });
        out->assign(narrow.constData(), std::uint32_t(narrow.size()));
        return true;
    }
    const QByteArray bytes = toNarrow(text);
    if (fromNarrow(bytes.constData(), int(bytes.size())) != text)
        handed(key, bytes, text);
    out->assign(bytes.constData(), std::uint32_t(bytes.size()));
    return true;
}

void ProjectStore::handed(Key key, const QByteArray& narrow, const QString& original)
{
    keep({std::string(key.begin, key.length()), narrow, original});
}

void ProjectStore::keep(const Handed& text)
{
    // A load again (a type changed) hands the same keys again.
    for (Handed& h : m_handed) {
        if (h.key == text.key) {
            h = text;
            return;
        }
    }
    m_handed.push_back(text);
}

const ProjectStore::Handed* ProjectStore::handedFor(std::string_view key) const
{
    for (const Handed& h : m_handed)
        if (h.key == key)
            return &h;
    return nullptr;
}

QString ProjectStore::originalOf(std::string_view key, const QString& shown) const
{
    const Handed* h = handedFor(key);
    if (h && fromNarrow(h->narrow.constData(), int(h->narrow.size())) == shown)
        return h->original;
    return shown;
}

void ProjectStore::keepOriginalsOf(const ProjectStore& other)
{
    for (const Handed& h : other.m_handed)
        keep(h);
}

std::vector<ProjectStore::TextOutside> ProjectStore::textsOutsideCodePage() const
{
    std::vector<TextOutside> texts;
    for (const Handed& h : m_handed)
        texts.push_back({h.key, h.original, fromNarrow(h.narrow.constData(), int(h.narrow.size()))});
    return texts;
}

QString ProjectStore::codePageName()
{
    if (asciiForTesting)
        return QStringLiteral("US-ASCII");
#if defined(_WIN32)
    const UINT codePage = GetACP();
    if (codePage != CP_UTF8)
        return tr("Windows code page %1").arg(codePage);
#endif
    return QStringLiteral("UTF-8");
}

QString ProjectStore::outsideCodePageNotice() const
{
    const int count = int(m_handed.size());
    if (count == 0)
        return QString();
    if (count == 1)
        return tr("1 text holds characters that %1 cannot show; it is kept as it is unless you edit it")
            .arg(codePageName());
    return tr("%1 texts hold characters that %2 cannot show; they are kept as they are unless you edit them")
        .arg(count)
        .arg(codePageName());
}

bool ProjectStore::getDouble(Key key, double* out)
{
    const Value& v = value(key);
    if (v.userType() == QMetaType::Double) {
        *out = v.toDouble();
        return true;
    }
    if (const QJsonValue json = PropertyMap::jsonOf(v); json.isDouble()) {
        *out = json.toDouble(); // a whole number past what a double holds exactly
        return true;
    }
    if (v.userType() != QMetaType::QString)
        return false;
    const QString text = v.toString();
    if (text == QLatin1String(notANumber))
        *out = std::numeric_limits<double>::quiet_NaN();
    else if (text == QLatin1String(infinity))
        *out = std::numeric_limits<double>::infinity();
    else if (text == QLatin1String(minusInfinity))
        *out = -std::numeric_limits<double>::infinity();
    else
        return false;
    return true;
}

bool ProjectStore::getUInt32(Key key, std::uint32_t* out)
{
    double d = 0;
    if (!integral(value(key), 0, 4294967295.0, &d))
        return false;
    *out = std::uint32_t(d);
    return true;
}

bool ProjectStore::getInt32(Key key, std::int32_t* out)
{
    double d = 0;
    if (!integral(value(key), -2147483648.0, 2147483647.0, &d))
        return false;
    *out = std::int32_t(d);
    return true;
}

bool ProjectStore::getBool(Key key, bool* out)
{
    const Value& v = value(key);
    if (v.userType() != QMetaType::Bool)
        return false;
    *out = v.toBool();
    return true;
}

bool ProjectStore::isCategoryEnabled(const kor::SharedString& name)
{
    return fromNarrow(name) == QLatin1String("Alarming") && m_variable->alarming;
}

void ProjectStore::enableCategory(variable::dialog::PropertyCategory* category)
{
    if (category == m_alarming)
        m_variable->alarming = true;
}

void ProjectStore::disableCategory(variable::dialog::PropertyCategory* category)
{
    if (category == m_alarming)
        m_variable->alarming = false;
}

void ProjectStore::setString(Key key, const kor::SharedString* v)
{
    // The narrow form handed out, written back as it was: the original stays.
    if (const Handed* h = handedFor(std::string_view(key.begin, key.length()));
        h && std::uint32_t(h->narrow.size()) == v->length()
        && std::equal(h->narrow.constBegin(), h->narrow.constEnd(), v->begin)) {
        set(key, h->original);
        return;
    }
    if (!isAscii(*v)) {
        set(key, fromNarrow(*v));
        return;
    }
    // A save writes every text back: one as it was needs no QString made.
    const auto it = find(key);
    if (it != m_variable->properties.end() && it->value.userType() == QMetaType::QString
        && PropertyMap::textOf(it->value) == QLatin1String(v->begin, int(v->length())))
        return;
    set(it, key, QString::fromLatin1(v->begin, int(v->length())));
}

PropertyMap::Value ProjectStore::valueOf(double value)
{
    if (std::isnan(value))
        return QString::fromLatin1(notANumber);
    if (std::isinf(value))
        return QString::fromLatin1(value > 0 ? infinity : minusInfinity);
    return value;
}

void ProjectStore::setDouble(Key key, const double* v)
{
    set(key, valueOf(*v));
}

void ProjectStore::setUInt32(Key key, const std::uint32_t* v)
{
    set(key, double(*v));
}

void ProjectStore::setInt32(Key key, const std::int32_t* v)
{
    set(key, double(*v)); // JSON has one kind of number
}

void ProjectStore::setBool(Key key, const bool* v)
{
    set(key, *v);
}

} // namespace vel::host
