#pragma once

#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "pagehost/ModuleLoader.h"
#include "pagehost/ProjectStore.h"
#include "project/Project.h"
#include "projectfile/ProjectFile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace vel::test {

// The sample project in memory and a page that is never shown, as the host's
// bulk work has them.
class PageStoreFixture : public ::testing::Test
{
protected:
    PageStoreFixture()
    {
        QString error;
        EXPECT_TRUE(module.load(QStringLiteral(ALARMING_MODULE_PATH), &error)) << error.toStdString();
        QFile file(QStringLiteral(ALARMING_SAMPLE_PROJECT));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(host::ProjectFile::parse(project, file.readAll(), &error)) << error.toStdString();
        services = std::make_unique<host::HostServices>(&project);
        page = std::make_unique<host::HeadlessPage>(module, services.get());
    }

    // OK without an edit, as the dialog does it: load, then save with the switch as it is.
    void loadAndSave(host::Variable* variable)
    {
        host::ProjectStore store(variable, services->alarmingCategory());
        page->load(&store);
        page->save(&store, variable->alarming);
    }

    host::ModuleLoader module;
    host::Project project;
    std::unique_ptr<host::HostServices> services;
    std::unique_ptr<host::HeadlessPage> page;
};

} // namespace vel::test
