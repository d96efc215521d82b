#include "transfer/TransferLayout.h"

namespace vel::host {

QStringList TransferLayout::header()
{
    // Built once: an import's warnings name their column by it.
    static const QStringList names = {"variable", "alarm", "type", "enabled", "name", "priority", "ack type",
                                      "area", "description", "log", "level or change", "deadband or time",
                                      "alarm on", "invert mask", "select mask", "alarming"};
    return names;
}

} // namespace vel::host
