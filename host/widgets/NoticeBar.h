#pragma once

#include <QStringList>
#include <QVector>
#include <QWidget>

#include <utility>
#include <vector>

class QListWidget;

namespace vel::host {

// What a window tells the user before they decide: notices by source, each
// source setting its own list (the values a load changes, the review's
// findings, ...). Shows the sources in the order they first spoke; hidden
// while none has anything to say.
class NoticeBar : public QWidget
{
    Q_OBJECT

public:
    enum class Level { Info, Warning, Error };
    struct Notice
    {
        Level level;
        QString text;
    };

    explicit NoticeBar(QWidget* parent = nullptr);

    // Replaces the notices of source; an empty list takes them away.
    void setNotices(const QString& source, const QVector<Notice>& notices);
    // Every text shown, in order.
    QStringList texts() const;
    QStringList texts(const QString& source) const;

    // At most this many lines show at once; more scroll.
    static constexpr int shownLines = 5;

private:
    void showNotices();

    std::vector<std::pair<QString, QVector<Notice>>> m_sources;
    QListWidget* m_list;
};

} // namespace vel::host
