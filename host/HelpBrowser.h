#pragma once

#include <QDialog>

class QTextBrowser;

namespace vel {
namespace host {

// Shows a help page bundled with the host.
class HelpBrowser : public QDialog
{
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    void showTopic(const QString& topic);

private:
    QTextBrowser* m_browser;
};

} // namespace host
} // namespace vel
