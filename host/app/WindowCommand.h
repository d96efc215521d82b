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
    // Opens path in the window; what fails is told on the standard error and,
    // with inBox, in a box over the window as well, which then answers while
    // the file is read.
    static bool openProject(MainWindow& window, const QString& path, bool inBox);

private:
    static int screenshot(MainWindow& window, const QString& variable, const QString& file);
};

} // namespace vel::host
