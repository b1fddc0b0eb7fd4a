#pragma once

#include <QString>

#include <memory>

#include "config_test_fixture.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"

namespace qb::test {

// Configuration tests that look at what the loader leaves on the main window.
class ConfigurationWindowTest : public ConfigurationTest {
protected:
    void SetUp() override {
        ConfigurationTest::SetUp();
        window = std::make_unique<frmQuillbox>();
        gShowTipsAtStartup = false;  // the tip of the day would wait for a click at the first activation
    }
    void TearDown() override {
        window.reset();
        ConfigurationTest::TearDown();
    }

    std::unique_ptr<frmQuillbox> window;
};

}  // namespace qb::test
