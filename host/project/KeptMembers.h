#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <vector>

namespace vel::host {

// The members of an object as a file had them: their order, and the text of
// each where the host would write another, so that what no edit changed is
// written back as it was read.
class KeptMembers
{
public:
    struct Member
    {
        QString key;
        QByteArray keyText;   // quoted; empty when the host writes the key alike
        QByteArray valueText; // the value's own text; empty when the host writes it alike
        QJsonValue read;      // the value as read: its text stands while the value is this
    };

    std::vector<Member> members;

    const Member* find(const QString& key) const
    {
        for (const Member& m : members)
            if (m.key == key)
                return &m;
        return nullptr;
    }
};

} // namespace vel::host
