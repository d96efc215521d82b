/*
 * Shows help topics in a text browser: the topic is appended to "qrc:/help/", so it must name a
 * resource built into the program.
 */
#include "host/HelpBrowser.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vel {
namespace host {

HelpBrowser::HelpBrowser(QWidget* parent)
    : QDialog(parent)
    , m_browser(new QTextBrowser)
{
    setWindowTitle(tr("Help"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    resize(640, 560);
}

void HelpBrowser::showTopic(const QString& topic)
{
    m_browser->setSource(QUrl(QStringLiteral("qrc:/help/") + topic));
    show();
    raise();
}

} // namespace host
} // namespace vel
