#pragma once

#include "project/Variable.h"
#include "source/dialog/VariablePropertyStore.h"

#include <QCoreApplication>
#include <QJsonValue>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vel::host {

// A variable's property store over its properties in the project: values are
// JSON values, read by the type the getter asks for.
//
// The page gets texts in the host's narrow text, which in an ANSI code page
// cannot hold every character ("≥" in 1252). The store keeps the original of
// each text it handed the page in a form that does not convert back: when the
// page writes back exactly that form, the original stays.
class ProjectStore final : public variable::dialog::VariablePropertyStore
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::ProjectStore)

public:
    // Values that stand in for the variable's own, by key, for a store that
    // shows the variable with some settings changed; it must not be written to.
    using Overlay = std::map<std::string, PropertyMap::Value, std::less<>>;

    // alarming is the category the page enables and disables.
    ProjectStore(Variable* variable, variable::dialog::PropertyCategory* alarming, const Overlay* overlay = nullptr);
    ~ProjectStore();

    variable::dialog::DataTypeHandle dataType() override;
    bool getString(Key key, kor::SharedString* value) override;
    bool getDouble(Key key, double* value) override;
    bool getUInt32(Key key, std::uint32_t* value) override;
    bool getInt32(Key key, std::int32_t* value) override;
    bool getBool(Key key, bool* value) override;
    bool isCategoryEnabled(const kor::SharedString& name) override;
    void enableCategory(variable::dialog::PropertyCategory* category) override;
    void disableCategory(variable::dialog::PropertyCategory* category) override;
    void setString(Key key, const kor::SharedString* value) override;
    void setDouble(Key key, const double* value) override;
    void setUInt32(Key key, const std::uint32_t* value) override;
    void setInt32(Key key, const std::int32_t* value) override;
    void setBool(Key key, const bool* value) override;

    Variable* variable() const { return m_variable; }

    // What the page shows as shown for key stands for: the stored original of
    // a text the narrow text could not hold whole, else shown itself.
    QString originalOf(std::string_view key, const QString& shown) const;
    // For a save into this store of what a load from other showed (an apply,
    // an import): other's originals stay where the page writes them back.
    void keepOriginalsOf(const ProjectStore& other);
    // A text handed the page that its narrow text cannot hold: the stored
    // text, and what the page shows of it.
    struct TextOutside
    {
        std::string key;
        QString original;
        QString shown;
    };
    // In the order handed.
    std::vector<TextOutside> textsOutsideCodePage() const;
    // Said above the page when the loaded variable holds such texts, empty when it holds none.
    QString outsideCodePageNotice() const;
    // The host's narrow text as a user knows it: "Windows code page 1252", "UTF-8".
    static QString codePageName();

    // The narrow text of the host's code page, both ways (UTF-8 here).
    static QString fromNarrow(const kor::SharedString& text);
    static QString fromNarrow(const char* begin, int length);
    static QByteArray toNarrow(const QString& text);
    // Whether text comes back from its narrow form as it is.
    static bool narrowHolds(const QString& text);
    // Whether a load from this store handed the page a text it could not hold whole.
    bool handedOriginals() const { return !m_handed.empty(); }
    // How a double is kept in JSON, which has no NaN or infinities.
    static PropertyMap::Value valueOf(double value);

private:
    // The overlay's first; valid until the next call.
    const PropertyMap::Value& value(Key key) const;
    PropertyMap::const_iterator find(Key key) const;
    void set(Key key, const PropertyMap::Value& value);
    // The same where key was looked for already: at is what find(key) gave.
    void set(PropertyMap::const_iterator at, Key key, const PropertyMap::Value& value);

    // A text handed the page whose narrow form does not convert back to it.
    struct Handed
    {
        std::string key;
        QByteArray narrow;
        QString original;
    };
    void handed(Key key, const QByteArray& narrow, const QString& original);
    void keep(const Handed& text);
    const Handed* handedFor(std::string_view key) const;

    Variable* m_variable;
    variable::dialog::PropertyCategory* m_alarming;
    std::vector<Handed> m_handed;
    const Overlay* m_overlay;
    bool m_grown = false;
    // The page asks for an alarm's keys in the order a file most often has them.
    mutable std::size_t m_next = 0;
};

} // namespace vel::host
