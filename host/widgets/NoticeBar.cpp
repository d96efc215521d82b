/*
 * Keeps a separate list of notices for each source and rebuilds the whole bar from those lists
 * whenever one of them is replaced. setNotices stores and then calls showNotices, while both forms
 * of texts read the stored lists and not the widget. A source keeps the place it took at its first
 * call, even after it has sent an empty list.
 */
#include "widgets/NoticeBar.h"

#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace vel::host {

NoticeBar::NoticeBar(QWidget* parent)
    : QWidget(parent)
    , m_list(new QListWidget)
{
    // Read, not worked in: the Tab key passes it by.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A line wider than the bar ends in "..." and is read whole in its tooltip.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setTextElideMode(Qt::ElideRight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    hide();
}

void NoticeBar::setNotices(const QString& source, const QVector<Notice>& notices)
{
    auto it = std::find_if(m_sources.begin(), m_sources.end(),
                           [&source](const std::pair<QString, QVector<Notice>>& s) { return s.first == source; });
    if (it == m_sources.end())
        m_sources.emplace_back(source, notices);
    else
        it->second = notices;
    showNotices();
}

QStringList NoticeBar::texts() const
{
    QStringList all;
    for (const auto& source : m_sources)
        for (const Notice& notice : source.second)
            all << notice.text;
    return all;
}

// setNotices keeps one entry per source, so at most one matches; an unknown source gives an empty
// list.
QStringList NoticeBar::texts(const QString& source) const
{
    QStringList all;
    for (const auto& s : m_sources)
        if (s.first == source)
            for (const Notice& notice : s.second)
                all << notice.text;
    return all;
}

void NoticeBar::showNotices()
{
    // Clearing deletes the old items; the new ones belong to the list, which is passed as their
    // parent.
    m_list->clear();
    for (const auto& source : m_sources)
        for (const Notice& notice : source.second) {
            const QStyle::StandardPixmap icon = notice.level == Level::Error ? QStyle::SP_MessageBoxCritical
                : notice.level == Level::Warning                            ? QStyle::SP_MessageBoxWarning
                                                                            : QStyle::SP_MessageBoxInformation;
            auto* item = new QListWidgetItem(style()->standardIcon(icon), notice.text, m_list);
            item->setToolTip(notice.text);
        }
    // The height is the frame above and below plus the rows shown. With 8 notices of 20 pixels
    // each and a frame of 1, that is 2 + 5 * 20 = 102, and the other three scroll.
    const int lines = std::min(m_list->count(), shownLines);
    int height = 2 * m_list->frameWidth();
    for (int row = 0; row < lines; ++row)
        height += m_list->sizeHintForRow(row);
    m_list->setFixedHeight(height);
    setVisible(m_list->count() > 0);
}

} // namespace vel::host
