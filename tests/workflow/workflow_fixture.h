#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTreeWidget>
#include <memory>

#include "core/config_workflow.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/widgets/tree_nodes.h"
#include "settings/preferences.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "support/test_support.h"
#include "workflow/frm_workflow.h"

namespace qb::test {

// The Images and Files elements of a story with these photo and file references, each one line.
inline QString AttachmentElements(const QStringList& photos, const QStringList& files) {
    QString xml;
    if (!photos.isEmpty()) {
        xml += QStringLiteral("<Images>");
        for (const QString& photo : photos)
            xml += QStringLiteral("<ImageBag><Image href=\"%1\"/><Caption>c</Caption></ImageBag>").arg(photo);
        xml += QStringLiteral("</Images>\r\n");
    }
    if (!files.isEmpty()) {
        xml += QStringLiteral("<Files><FileBag>");
        for (const QString& file : files)
            xml += QStringLiteral("<File href=\"%1\"/>").arg(file);
        xml += QStringLiteral("</FileBag></Files>\r\n");
    }
    return xml;
}

// A staged story copy: its parts and its photo and file references as written in the file.
inline QByteArray StagedStory(const QString& body, const QStringList& photos = {}, const QStringList& files = {}) {
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Story>\r\n<Metadata>"
                                 "<OriginalPath Name=\"/home/jane/Story.xml\"/></Metadata>\r\n");
    if (!body.isNull())
        xml += QStringLiteral("<Body>") + body + QStringLiteral("</Body>\r\n");
    xml += AttachmentElements(photos, files);
    return (xml + QStringLiteral("</Story>\r\n")).toLatin1();
}

// The built-in settings, an empty send folder and INI file in a scratch folder, questions and
// beeps going to a script. The window is made by the test, once its folder holds what it needs.
class WorkflowWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetWholeProgram();
        gOtherFilesVisible = false;
        gSendFolder = scratch_.Path(QStringLiteral("Upload")) + QLatin1Char('/');
        QDir().mkpath(gSendFolder);
        gIniPath = scratch_.Path(QStringLiteral("Quillbox.ini"));
        prompts_.SetUnexpectedHandler([](const QString& d) { ADD_FAILURE() << "unscripted prompt: " << d.toStdString(); });
    }
    void TearDown() override {
        window_.reset();
        ResetConfiguration();
        ResetInterfaceTexts();
        ResetMessageTexts();
        ResetPreferences();
        ResetProgramState();
    }

    void Stage(const QString& name, const QByteArray& bytes) { WriteBytes(gSendFolder + name, bytes); }

    frmWorkflow& Open() {
        window_ = std::make_unique<frmWorkflow>();
        return *window_;
    }
    frmWorkflow& W() { return *window_; }

    // Key, text, tag and picture of every node, in the order the tree shows them all.
    static QStringList Nodes(const QTreeWidget& tree) {
        QStringList nodes;
        for (const QTreeWidgetItem* node : AllNodes(tree))
            nodes << QStringLiteral("%1|%2|%3|%4").arg(NodeKey(node), node->text(0), NodeTag(node)).arg(NodeImage(node));
        return nodes;
    }

    ScriptedPrompts prompts_;
    ScopedAppPrompts scopedPrompts_{prompts_};
    ScratchDir scratch_;
    std::unique_ptr<frmWorkflow> window_;
};

}  // namespace qb::test
