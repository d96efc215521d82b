#include "widgets/HelpBrowser.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vel::host {
namespace {

const QSize helpSize(640, 560);
// Narrowest the help gets to stand beside the dialog rather than over it.
constexpr int narrowestBeside = 320;
// Between the dialog and its help.
constexpr int gap = 8;

QString& helpLanguage()
{
    static QString language;
    return language;
}

} // namespace

HelpBrowser::HelpBrowser(QWidget* parent)
    : QDialog(parent)
    , m_browser(new QTextBrowser)
{
    setWindowTitle(tr("Help"));
    // Not modal: the user reads it while working in the dialog.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    m_browser->setFocus();
    resize(helpSize);
}

void HelpBrowser::setLanguage(const QString& language)
{
    helpLanguage() = language;
}

QString HelpBrowser::pathOf(const QString& topic)
{
    const QString translated = QStringLiteral(":/help/%1/%2").arg(helpLanguage(), topic);
    if (!helpLanguage().isEmpty() && QFile::exists(translated))
        return translated;
    return QStringLiteral(":/help/") + topic;
}

void HelpBrowser::showTopic(const QString& topic, const QWidget* anchor)
{
    m_browser->setSource(QUrl(QLatin1String("qrc") + pathOf(topic)));
    if (anchor && !isVisible())
        placeBeside(anchor);
    show();
    raise();
    activateWindow();
}

// On the side of the anchor with more room, narrowed to fit there; over
// the anchor's far side only when neither side has room for a readable page.
void HelpBrowser::placeBeside(const QWidget* anchor)
{
    const QScreen* screen = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect frame = anchor->frameGeometry();
    const QRect room = screen->availableGeometry();
    const int rightRoom = room.right() - frame.right() - gap;
    const int leftRoom = frame.left() - room.left() - gap;
    const bool right = rightRoom >= leftRoom;
    const int width = qMax(qMin(helpSize.width(), right ? rightRoom : leftRoom), narrowestBeside);
    const int height = qMin(helpSize.height(), room.height());
    QRect help(0, 0, width, height);
    if (right)
        help.moveLeft(qMin(frame.right() + 1 + gap, room.right() + 1 - width));
    else
        help.moveRight(qMax(frame.left() - 1 - gap, room.left() + width - 1));
    help.moveTop(qBound(room.top(), frame.top(), room.bottom() + 1 - height));
    resize(help.size());
    move(help.topLeft());
}

} // namespace vel::host
