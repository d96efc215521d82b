#pragma once

// A project large enough to be read in parts (a few megabytes): groups of the
// sample's variables, each named "GroupN." and its sample name.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <functional>

namespace vel::test {

inline constexpr int largeProjectVariables = 12000;

// edit, if given, may change a variable's object (by its index) before it is written.
inline QByteArray largeProjectText(const std::function<void(int, QJsonObject&)>& edit = {})
{
    QFile sample(QStringLiteral(ALARMING_SAMPLE_PROJECT));
    if (!sample.open(QIODevice::ReadOnly))
        return QByteArray();
    QJsonObject root = QJsonDocument::fromJson(sample.readAll()).object();
    const QJsonArray samples = root.value(QLatin1String("variables")).toArray();
    QJsonArray variables;
    for (int i = 0; i < largeProjectVariables; ++i) {
        QJsonObject v = samples[i % samples.size()].toObject();
        v.insert(QLatin1String("name"),
                 QStringLiteral("Group%1.%2").arg(i / samples.size()).arg(v.value(QLatin1String("name")).toString()));
        if (edit)
            edit(i, v);
        variables.append(v);
    }
    root.insert(QLatin1String("variables"), variables);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace vel::test
