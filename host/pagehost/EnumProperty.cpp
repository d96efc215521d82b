/*
 * Converts the choices once, on construction, so that choices() can return a reference to a list
 * the object keeps.
 */
#include "pagehost/EnumProperty.h"

namespace vel::host {

EnumProperty::EnumProperty(const QStringList& choices)
{
    for (const QString& choice : choices)
        m_choices.append(kor::SharedWideString(reinterpret_cast<const kor::WideChar*>(choice.utf16())));
}

const kor::SharedWideStringList& EnumProperty::choices()
{
    return m_choices;
}

} // namespace vel::host
