#pragma once

// A project large enough to be read in parts (a few megabytes): groups of the
// sample's variables, each named "GroupN." and its sample name.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace vel::test {

inline constexpr int largeProjectVariables = 8000;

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

// A gate for a reading thread, on the standard library's locks, which
// ThreadSanitizer sees (not on Qt's).
class Gate
{
public:
    void release()
    {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            ++m_permits;
        }
        m_changed.notify_one();
    }
    void acquire()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_changed.wait(lock, [this] { return m_permits > 0; });
        --m_permits;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_permits = 0;
};

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace vel::test
