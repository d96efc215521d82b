#pragma once

#include "source/dialog/plugins/alarming/_ModuleState.h"
#include "tests/support/RecordingStore.h"
#include "tests/support/TestHostContext.h"

#include <gtest/gtest.h>

namespace vel::test {

// A recording store and host, with the module pointed at the host.
class RecordFixture : public ::testing::Test
{
protected:
    RecordFixture() { variable::dialog::plugins::currentHostContext = &host; }
    ~RecordFixture() override { variable::dialog::plugins::currentHostContext = nullptr; }

    TestHostContext host;
    RecordingStore store;
};

} // namespace vel::test
