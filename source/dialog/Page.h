#pragma once

#include "vel/kor/RefCountedInterface.h"
#include "vel/kor/SharedWideString.h"
#include "vel/kor/SharedWideStringList.h"

namespace vel::variable::dialog {

class VariablePropertyStore;

// A page of the "Variable Properties" dialog. The host calls these by slot order.
class Page : public vel::kor::RefCountedInterface<Page>
{
public:
    virtual const vel::kor::SharedWideString& name() = 0;
    virtual const vel::kor::SharedWideStringList& categories() = 0;
    virtual const vel::kor::SharedWideStringList& categoryNames() = 0;
    virtual void load(VariablePropertyStore* store) = 0;
    virtual void save(VariablePropertyStore* store, bool alarmingOn) = 0;
    virtual bool firstQuery() = 0;
    virtual bool showHelp() = 0;
    virtual bool secondQuery() = 0;

protected:
    ~Page() = default;
};

} // namespace vel::variable::dialog
