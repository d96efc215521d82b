#pragma once

#include <QDialog>

class QLabel;

namespace vel::variable::dialog {
class QtPage;
class VariablePropertyStore;
}

namespace example {

class ExampleHostContext;
class PageFrame;

// A dialog around the module's page: the page loads the store when the
// dialog opens and saves into it on OK.
class PageDialog : public QDialog
{
    Q_OBJECT

public:
    // Takes the caller's reference to page.
    PageDialog(vel::variable::dialog::QtPage* page, ExampleHostContext* context,
               vel::variable::dialog::VariablePropertyStore* store, QWidget* parent = nullptr);
    ~PageDialog() override;

    void accept() override;

private:
    void showMessages();

    vel::variable::dialog::QtPage* m_page;
    ExampleHostContext* m_context;
    vel::variable::dialog::VariablePropertyStore* m_store;
    QLabel* m_messages;
};

} // namespace example
