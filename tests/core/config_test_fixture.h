#pragma once

#include <gtest/gtest.h>

#include "core/configuration.h"
#include "core/globals.h"
#include "platform/prompts/scripted_prompts.h"
#include "shell/wire_core.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"

namespace qb::test {

// Every configuration test starts from the program's start state, with a preferences file of its
// own, scripted prompts that count beeps, and the loader's hooks filled in as the program does.
class ConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ResetConfiguration();
        ResetInterfaceTexts();
        WireCore();
        gIniPath = scratch.Path(QStringLiteral("Quillbox.ini"));
    }
    void TearDown() override {
        ResetConfiguration();
        ResetProgramState();
    }

    // Loads a file of tests/fixtures/config.
    bool Load(const QString& fixture) {
        gConfigurationPath = FixturePath(QStringLiteral("config/") + fixture);
        return ParseConfiguration();
    }

    // Loads the text as the configuration file Quillbox.xml of the scratch folder.
    bool LoadText(const QString& xml) {
        gConfigurationPath = scratch.Path(QStringLiteral("Quillbox.xml"));
        WriteBytes(gConfigurationPath, xml.toUtf8());
        return ParseConfiguration();
    }

    ScratchDir scratch;
    ScriptedPrompts prompts;
    ScopedAppPrompts scopedPrompts{prompts};
};

// A configuration of the given root attributes and body, with the required sections after it.
inline QString ConfigurationText(const QString& rootAttributes, const QString& body) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Quillbox %1>\n%2\n"
                          "<Metadata/><Story/><Publications><Publication Name=\"P\"/></Publications>\n"
                          "</Quillbox>\n")
        .arg(rootAttributes, body);
}

inline const QString kOneServer = QStringLiteral("<FTPTransmission><FTPServer IPNumber=\"10.0.0.1\"/></FTPTransmission>");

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
