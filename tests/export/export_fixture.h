#pragma once

// The writers' setting without a main window: a scratch send folder holding one staged story,
// named in gNode, a fixed clock, the built-in configuration and scripted questions.

#include <gtest/gtest.h>

#include <QFile>
#include <QTreeWidgetItem>
#include <memory>

#include "core/configuration.h"
#include "core/globals.h"
#include "export/destination_export.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/xml/xml_document.h"
#include "story/print_qstring.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"

namespace qb::test {

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ResetConfiguration();
        gAppVersion = QStringLiteral("1.0.0");
        gDisplayLogsVisible = true;
        gSendFolder = scratch_.Path(QStringLiteral("Upload")) + u'/';
        QDir().mkpath(gSendFolder);
        gNode = node_.get();
        SetExportClock([] { return QDateTime(QDate(2006, 11, 30), QTime(15, 30, 5)); });
        prompts_.SetUnexpectedHandler([](const QString& d) { ADD_FAILURE() << "unscripted prompt: " << d.toStdString(); });
    }
    void TearDown() override {
        SetExportClock({});
        gNode = nullptr;
        ResetConfiguration();
        ResetProgramState();
    }

    // Copies a fixture into the send folder under the staged name, which gNode then names.
    QString Stage(const QString& fixture, const QString& stagedName) {
        const QString path = gSendFolder + stagedName;
        WriteBytes(path, ReadBytes(FixturePath(fixture)));
        node_->setText(0, stagedName);
        return path;
    }
    QString StageBytes(const QByteArray& bytes, const QString& stagedName) {
        const QString path = gSendFolder + stagedName;
        WriteBytes(path, bytes);
        node_->setText(0, stagedName);
        return path;
    }

    // A written output read again: every output must parse, with the same characters.
    static XmlDocument Reparse(const QString& path) {
        XmlDocument document;
        EXPECT_TRUE(document.load(path)) << document.parseError().reason.toStdString() << " line "
                                         << document.parseError().line;
        return document;
    }
    // A written output compared with its golden file; QB_UPDATE_GOLDEN=1 writes it anew.
    static void ExpectGolden(const QString& path, const QString& name) {
        const QString golden = FixturePath(QStringLiteral("exports/") + name);
        const QByteArray written = ReadBytes(path);
        if (qEnvironmentVariableIsSet("QB_UPDATE_GOLDEN"))
            WriteBytes(golden, written);
        EXPECT_EQ(written, ReadBytes(golden)) << name.toStdString();
    }

    ScratchDir scratch_;
    std::unique_ptr<QTreeWidgetItem> node_ = std::make_unique<QTreeWidgetItem>();
    ScriptedPrompts prompts_;
    ScopedAppPrompts promptsScope_{prompts_};
};

}  // namespace qb::test
