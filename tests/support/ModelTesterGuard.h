#pragma once

#include <QAbstractItemModelTester>

#include <memory>

namespace vel::test {

// Watches a model with Qt's own model tester for as long as it lives and turns
// every complaint of the tester into a test failure.
class ModelTesterGuard
{
public:
    explicit ModelTesterGuard(QAbstractItemModel* model);
    ~ModelTesterGuard();
    ModelTesterGuard(const ModelTesterGuard&) = delete;
    ModelTesterGuard& operator=(const ModelTesterGuard&) = delete;

private:
    QtMessageHandler m_previous;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

} // namespace vel::test
