// alarming-example-host: the smallest host of the page module, written from the SDK alone.
// It loads the module, opens its page in a dialog on a variable kept in memory,
// and prints what the page saved as key=value lines.
//
//   alarming-example-host [--module PATH] [--offscreen]
//
// --offscreen draws nowhere and presses OK at once: the page saves what it loaded.
#include "ExampleHostContext.h"
#include "MemoryStore.h"
#include "ModuleLibrary.h"
#include "PageDialog.h"

#include "source/dialog/AlarmingDefinitions.h"
#include "source/dialog/QtPage.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The module beside the program, or where a Linux install puts it.
std::string defaultModulePath()
{
    const QDir here(QCoreApplication::applicationDirPath());
#if defined(_WIN32)
    return QDir::toNativeSeparators(here.filePath(QStringLiteral("alarming.dll"))).toStdString();
#else
    const QString beside = here.filePath(QStringLiteral("libalarming.so"));
    return (QFileInfo::exists(beside) ? beside : here.filePath(QStringLiteral("../lib/alarming/libalarming.so")))
        .toStdString();
#endif
}

// A tank level with two alarms set, as a host's project would hold it. Its
// alarming is off: the page's save on OK turns it on.
void fillTankLevel(example::MemoryStore* store)
{
    store->put("Alarming:HiHi:Enabled", true);
    store->put("Alarming:HiHi:Name", std::string("Tank overflow"));
    store->put("Alarming:HiHi:Limit", 95.0);
    store->put("Alarming:HiHi:Priority", std::int32_t(900));
    store->put("Alarming:HiHi:AckType", std::string("Manual"));
    store->put("Alarming:Lo:Enabled", true);
    store->put("Alarming:Lo:Name", std::string("Tank low"));
    store->put("Alarming:Lo:Limit", 12.5);
    store->put("Alarming:Lo:Area", std::string("Tank farm"));
    // A value of another type than the page reads is not there for it: the page
    // asks getInt32 and takes its default priority.
    store->put("Alarming:Lo:Priority", std::string("high"));
}

} // namespace

int main(int argc, char** argv)
{
    bool offscreen = false;
    std::string module;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--offscreen") == 0) {
            offscreen = true;
        } else if (std::strcmp(argv[i], "--module") == 0 && i + 1 < argc) {
            module = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--module PATH] [--offscreen]\n", argv[0]);
            return 2;
        }
    }
    // Chosen before the application starts. (Wine passes no QT_* variable
    // from outside; set in here, it reaches Qt.)
    if (offscreen)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (module.empty())
        module = defaultModulePath();

    example::ModuleLibrary library;
    std::string error;
    if (!library.load(module, &error)) {
        std::fprintf(stderr, "alarming-example-host: %s\n", error.c_str());
        return 1;
    }
    vel::variable::dialog::QtPage* page = library.newPage();
    if (!page) {
        std::fprintf(stderr, "alarming-example-host: %s gives no page\n", module.c_str());
        return 1;
    }

    // The host's services and the store outlive the page, which the dialog releases.
    example::ExampleHostContext context;
    example::MemoryStore store(vel::variable::dialog::plugins::DoubleTypeCode, context.alarmingCategory());
    fillTankLevel(&store);
    int result = 0;
    {
        example::PageDialog dialog(page, &context, &store);
        if (offscreen)
            QTimer::singleShot(0, &dialog, &example::PageDialog::accept);
        result = dialog.exec();
    }
    if (result != QDialog::Accepted)
        return 3;
    std::fputs(store.describe().c_str(), stdout);
    return 0;
}
