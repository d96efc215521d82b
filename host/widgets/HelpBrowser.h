#pragma once

#include <QDialog>

class QTextBrowser;

namespace vel::host {

// Shows a help page bundled with the host, in the language of the texts when
// there is one in it. A child window of the dialog whose help it shows, so
// that the dialog's modality does not block it.
class HelpBrowser : public QDialog
{
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    // Shows topic beside anchor (on the side with room for it) and raises it.
    void showTopic(const QString& topic, const QWidget* anchor = nullptr);
    QTextBrowser* browser() const { return m_browser; }

    // The language of the help pages ("de"); empty for English.
    static void setLanguage(const QString& language);
    // The bundled page of topic in the language, else the English one.
    static QString pathOf(const QString& topic);

private:
    void placeBeside(const QWidget* anchor);

    QTextBrowser* m_browser;
};

} // namespace vel::host
