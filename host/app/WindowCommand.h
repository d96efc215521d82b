#pragma once

class QApplication;
class QString;

namespace vel::host {

class MainWindow;

// alarming-host [--language LANGUAGE] [PROJECT]: the main window; with
// --screenshot FILE --variable NAME the dialog of one variable rendered to a
// PNG file instead, headless.
class WindowCommand
{
public:
    static int run(QApplication& app);

private:
    static int screenshot(MainWindow& window, const QString& variable, const QString& file);
};

} // namespace vel::host
