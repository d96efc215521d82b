#pragma once

class QApplication;
class QString;

namespace vel::host {

class MainWindow;

// alarming-host [--language LANGUAGE] [PROJECT]: the main window (with a
// project it cannot open, empty and with a message box); with
// --screenshot FILE --variable NAME the dialog of one variable rendered to a
// PNG file instead, headless.
class WindowCommand
{
public:
    static int run(QApplication& app);
    // Tells of a project the window could not open, in a box over it.
    static void showOpenFailure(MainWindow& window, const QString& error);

private:
    static int screenshot(MainWindow& window, const QString& variable, const QString& file);
};

} // namespace vel::host
