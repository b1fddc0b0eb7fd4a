/*
 * A test fixture for the main window's attachment panes. SetUp resets the interface texts, points
 * the ini file into the scratch folder, lifts the photo limit, zeroes the size bounds, hides the
 * workflow and builds both tree roots. It clears the modified flag last, and TearDown restores the
 * globals it changed. Helpers copy fixture photos or write files into the scratch folder and add
 * them through the window's own add functions. Other helpers find nodes by key and read back tree
 * texts, the message panel and the hrefs of the saved story.
 */
#pragma once

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTreeWidget>

#include "attachments/attachment_events.h"
#include "attachments/attachments_services.h"
#include "core/config_transmission.h"
#include "core/config_workflow.h"
#include "core/shared_helpers.h"
#include "platform/richtext/vb_keys.h"
#include "platform/desktop/outside_program.h"
#include "platform/desktop/shell_open.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/status_bar.h"
#include "platform/xml/xml_node.h"
#include "shell/display_controls.h"
#include "story/print_qstring.h"
#include "story/story_test_fixture.h"
#include "texts/interface_steps.h"

namespace qb::test {

// The main window of an empty story with the roots of both attachment trees, the built-in
// texts and preferences, a story type without photo limit and photos to attach in a scratch
// folder.
class AttachmentsWindow : public StoryWindowTest {
protected:
    void SetUp() override {
        StoryWindowTest::SetUp();
        ResetInterfaceTexts();
        gIniPath = scratch_.Path("Quillbox.ini");
        // -1 gives the story type no photo limit; the clear tests set 0 and 3 themselves.
        gStoryTypeMaxImages = -1;
        gMinSizeImage = gMaxSizeImage = 0;
        gWorkflowVisible = false;
        AddAttachmentTreeRoots(XmlNode());
        SetPart(6, QStringLiteral("Photos attached."));
        // The flag is cleared last so each test starts from an unmodified story, whatever the
        // steps above did.
        gStoryModified = false;
    }
    void TearDown() override {
        ResetInterfaceTexts();
        gMinSizeImage = gMaxSizeImage = 0;
        // The personal images folder is cleared so that a value set during one test does not reach
        // the next.
        gPersonalImagesDirectory.clear();
        StoryWindowTest::TearDown();
    }

    // A copy of a fixture in the scratch folder, under a name of its own.
    QString Photo(const QString& fixture, const QString& name) {
        const QString path = scratch_.Path(name);
        // Any earlier copy is removed first because QFile::copy does not overwrite an existing
        // file.
        QFile::remove(path);
        QFile::copy(FixturePath(QStringLiteral("jpeg/") + fixture), path);
        // The copy is made owner read-write so the test can change or delete it whatever the
        // fixture's own permissions are.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    QString File(const QString& name, const QByteArray& content = "content") {
        const QString path = scratch_.Path(name);
        WriteBytes(path, content);
        return path;
    }

    void Add(const QString& path) {
        QString argument = path;
        AddImage(argument);
    }
    void AddFile(const QString& path) {
        QString argument = path;
        AddOtherFile(argument);
    }

    QTreeWidgetItem* ImagesRoot() { return W().treeImages->topLevelItem(0); }
    QTreeWidgetItem* FilesRoot() { return W().treeOtherFiles->topLevelItem(0); }
    // Image nodes are keyed "I" plus the slot and other-file nodes "F" plus the slot, so slot 0 is
    // "I0" or "F0".
    QTreeWidgetItem* ImageNode(int slot) { return FindNode(W().treeImages, QStringLiteral("I%1").arg(slot)); }
    QTreeWidgetItem* FileNode(int slot) { return FindNode(W().treeOtherFiles, QStringLiteral("F%1").arg(slot)); }
    void SelectImage(QTreeWidgetItem* node) { W().treeImages->setCurrentItem(node); }
    void SelectFile(QTreeWidgetItem* node) { W().treeOtherFiles->setCurrentItem(node); }

    QStringList Texts(const QTreeWidgetItem* parent) {
        QStringList texts;
        for (int i = 0; i < parent->childCount(); ++i)
            texts << parent->child(i)->text(0);
        return texts;
    }
    QString StatusText() { return W().StatusBarQuillbox->PanelText(kPanelMessage); }
    // A warning shows as a picture in the same message panel, so a non-null picture means the last
    // message warned.
    bool StatusWarns() { return !W().StatusBarQuillbox->PanelPicture(kPanelMessage).isNull(); }

    // The paths the saved story lists as images and as other files, in file order.
    QStringList SavedHrefs(const QString& element) {
        Save(false);
        const QString xml = QString::fromLatin1(ReadBytes(StoryPath()));
        QStringList paths;
        const QRegularExpression href(QStringLiteral("<%1 href=\"file://([^\"]*)\"/>").arg(element));
        for (auto it = href.globalMatch(xml); it.hasNext();)
            paths << QUrl::fromPercentEncoding(it.next().captured(1).toLatin1());
        return paths;
    }
};

}  // namespace qb::test
