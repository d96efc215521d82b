/*
 * Routes the model tester's warnings through a process-wide Qt message handler that turns them
 * into gtest failures and passes other messages on.
 */
#include "tests/support/ModelTesterGuard.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vel::test {
namespace {

QtMessageHandler previousHandler = nullptr;

void failOnModelTesterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && std::strcmp(context.category, "qt.modeltest") == 0 && type != QtDebugMsg) {
        ADD_FAILURE() << "QAbstractItemModelTester: " << message.toStdString();
        return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

ModelTesterGuard::ModelTesterGuard(QAbstractItemModel* model)
    : m_previous(qInstallMessageHandler(failOnModelTesterMessage))
{
    // A nested guard finds this handler already installed; storing it would make it call itself
    // endlessly.
    if (m_previous != failOnModelTesterMessage)
        previousHandler = m_previous;
    m_tester = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Warning);
}

ModelTesterGuard::~ModelTesterGuard()
{
    // The tester must go while the handler is still installed; members are destroyed only after
    // this body.
    m_tester.reset();
    qInstallMessageHandler(m_previous);
}

} // namespace vel::test
