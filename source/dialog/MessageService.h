#pragma once

#include "vel/kor/SharedWideString.h"

#include <cstdint>

namespace vel::variable::dialog {

class QtPage;

// Shows texts for a page until they are cleared by the id postMessage answered.
class MessageService
{
public:
    virtual std::int32_t postMessage(QtPage* page, const vel::kor::SharedWideString* text) = 0;
    virtual void clearMessage(QtPage* page, std::int32_t id) = 0;

protected:
    ~MessageService() = default;
};

} // namespace vel::variable::dialog
