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

// The sections a loadable configuration needs, each replaceable: the bodies of Metadata and Story,
// what stands between them at the root (Keywords, Taxonomy, NewsServices…) and the Publications.
struct ConfigurationParts {
    QString metadata;
    QString root;
    QString story;
    QString publications = QStringLiteral("<Publication Name=\"P\"/>");

    QString Text() const {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Quillbox>\n"
                              "<FTPTransmission><FTPServer IPNumber=\"10.0.0.1\"/></FTPTransmission>\n"
                              "<Metadata>%1</Metadata>\n%2\n<Story>%3</Story>\n"
                              "<Publications>%4</Publications>\n</Quillbox>\n")
            .arg(metadata, root, story, publications);
    }
};

}  // namespace qb::test
