#pragma once

#include <QString>

#include <memory>

#include "config_test_fixture.h"
#include "shell/frm_quillbox.h"

namespace qb::test {

// Configuration tests that look at what the loader leaves on the main window.
class ConfigurationWindowTest : public ConfigurationTest {
protected:
    void SetUp() override {
        ConfigurationTest::SetUp();
        window = std::make_unique<frmQuillbox>();
    }
    void TearDown() override {
        window.reset();
        ConfigurationTest::TearDown();
    }

    std::unique_ptr<frmQuillbox> window;
};

}  // namespace qb::test
