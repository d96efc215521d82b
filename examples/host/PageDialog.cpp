/*
 * Lays out a frame, a message label and buttons, then has the page build itself into the frame and
 * load the store. OK saves the page back before the dialog closes; Cancel closes it without that
 * save. The context and store are held as plain pointers, so both must outlive the dialog.
 */
#include "PageDialog.h"

#include "ExampleHostContext.h"
#include "PageFrame.h"

#include "source/dialog/QtPage.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace example {

PageDialog::PageDialog(vel::variable::dialog::QtPage* page, ExampleHostContext* context,
                       vel::variable::dialog::VariablePropertyStore* store, QWidget* parent)
    : QDialog(parent)
    , m_page(page)
    , m_context(context)
    , m_store(store)
{
    setWindowTitle(tr("Alarms"));
    auto* frame = new PageFrame(context);
    m_messages = new QLabel;
    m_messages->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &PageDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PageDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addWidget(m_messages);
    layout->addWidget(buttons);

    // Connected before the page loads, so messages that change during the load reach the label.
    connect(context, &ExampleHostContext::messagesChanged, this, &PageDialog::showMessages);
    // The page builds its widgets into the frame, which owns them from then on.
    m_page->createWidget(frame);
    m_page->load(m_store);
    showMessages();
    resize(1000, 480);
}

// The page goes before its widgets, which the frame deletes after this.
PageDialog::~PageDialog()
{
    m_page->release();
}

void PageDialog::accept()
{
    // Saved before the base call ends exec(), so the caller finds the store already written.
    m_page->save(m_store, true);
    QDialog::accept();
}

void PageDialog::showMessages()
{
    m_messages->setText(m_context->messageText());
    m_messages->setVisible(!m_messages->text().isEmpty());
}

} // namespace example
