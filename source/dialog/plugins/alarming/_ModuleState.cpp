/*
 * Holds the host context and page that the plugin currently works with, and passes messages and
 * choice lists between them. A message id from postValidationMessage is later given to
 * clearValidationMessage, which resets it.
 */
#include "source/dialog/plugins/alarming/_ModuleState.h"

#include "source/dialog/HostContext.h"
#include "source/dialog/MessageService.h"
#include "source/dialog/PropertyCategory.h"
#include "source/dialog/PropertyDefinitions.h"
#include "source/dialog/VariablePropertyEnum.h"
#include "source/dialog/plugins/alarming/AlarmingPage.h"
#include "source/dialog/plugins/alarming/_AlarmingConstants.h"
#include "source/dialog/plugins/alarming/_NarrowText.h"

namespace vel::variable::dialog::plugins {

HostContext* currentHostContext = nullptr;
AlarmingPage* currentPage = nullptr;

QtPage* currentPageInterface()
{
    // Converting to the base needs the full AlarmingPage type, which the header only
    // forward-declares.
    return currentPage;
}

// Needs currentHostContext to be set; unlike hostEnumChoices, it does not check.
std::int32_t postValidationMessage(const QString& text)
{
    const vel::kor::SharedWideString wide = toWide(text);
    return currentHostContext->messages()->postMessage(currentPageInterface(), &wide);
}

void clearValidationMessage(std::int32_t& id)
{
    if (id < 0)
        return;
    currentHostContext->messages()->clearMessage(currentPageInterface(), id);
    // Marks the caller's id as used up, so that clearing twice reaches the host once.
    id = -1;
}

QStringList hostEnumChoices(const vel::kor::WideChar* key)
{
    QStringList choices;
    PropertyDefinitions* definitions = currentHostContext ? currentHostContext->definitions() : nullptr;
    PropertyCategory* category = definitions ? definitions->category(wideCategoryName) : nullptr;
    // A property that exists but is not an enumeration casts to null and gives the empty list.
    auto* property = category ? dynamic_cast<VariablePropertyEnum*>(category->property(key)) : nullptr;
    if (!property)
        return choices;
    const vel::kor::SharedWideStringList& list = property->choices();
    for (std::uint32_t i = 0; i < list.size(); ++i)
        choices.append(fromWide(list[i]));
    return choices;
}

} // namespace vel::variable::dialog::plugins
