#pragma once

#include "project/Variable.h"
#include "source/dialog/VariablePropertyStore.h"

#include <QJsonValue>

#include <functional>
#include <map>
#include <string>

namespace vel::host {

// A variable's property store over its properties in the project: values are
// JSON values, read by the type the getter asks for.
class ProjectStore : public variable::dialog::VariablePropertyStore
{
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

    // The narrow text of the host's code page, both ways (UTF-8 here).
    static QString fromNarrow(const kor::SharedString& text);
    static QByteArray toNarrow(const QString& text);
    // How a double is kept in JSON, which has no NaN or infinities.
    static PropertyMap::Value valueOf(double value);

private:
    // The overlay's first; valid until the next call.
    const PropertyMap::Value& value(Key key) const;
    PropertyMap::const_iterator find(Key key) const;
    void set(Key key, const PropertyMap::Value& value);

    Variable* m_variable;
    variable::dialog::PropertyCategory* m_alarming;
    const Overlay* m_overlay;
    bool m_grown = false;
};

} // namespace vel::host
