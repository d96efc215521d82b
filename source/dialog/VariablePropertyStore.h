#pragma once

#include "source/dialog/DataTypeHandle.h"
#include "vel/kor/SharedString.h"

#include <cstdint>

namespace vel::variable::dialog {

class PropertyCategory;

// The properties of one variable. A getter whose key is absent answers false
// and leaves the value as the caller preset it; a setter creates or overwrites.
class VariablePropertyStore
{
public:
    using Key = const vel::kor::SharedString&;

    virtual DataTypeHandle dataType() = 0;
    virtual bool getString(Key key, vel::kor::SharedString* value) = 0;
    virtual bool getDouble(Key key, double* value) = 0;
    virtual bool getUInt32(Key key, std::uint32_t* value) = 0;
    virtual bool getInt32(Key key, std::int32_t* value) = 0;
    virtual bool getBool(Key key, bool* value) = 0;
    virtual bool isCategoryEnabled(const vel::kor::SharedString& name) = 0;
    virtual void enableCategory(PropertyCategory* category) = 0;
    virtual void disableCategory(PropertyCategory* category) = 0;
    virtual void setString(Key key, const vel::kor::SharedString* value) = 0;
    virtual void setDouble(Key key, const double* value) = 0;
    virtual void setUInt32(Key key, const std::uint32_t* value) = 0;
    virtual void setInt32(Key key, const std::int32_t* value) = 0;
    virtual void setBool(Key key, const bool* value) = 0;

protected:
    ~VariablePropertyStore() = default;
};

} // namespace vel::variable::dialog
