#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/config_metadata_fields.h"
#include "core/config_story_sections.h"
#include "editor/editor_services.h"
#include "editor/frm_note.h"
#include "platform/ini/ini_file.h"
#include "platform/widgets/tree_nodes.h"
#include "story/story_test_fixture.h"

namespace qb {
namespace {

// A journalist's session on the shown main window: every command through its menu item, every
// question and dialog scripted.
class FileCommandsEndToEnd : public test::StoryWindowTest {
protected:
    void SetUp() override {
        StoryWindowTest::SetUp();
        gIniPath = scratch_.Path(QStringLiteral("Quillbox.ini"));
        gUseMRU = true;
        gNotesVisible = true;
        gNotesName = QStringLiteral("Notes");
        gInitials = QStringLiteral("JD");
        gStoryFolder.clear();
        gStoryFileName.clear();
        gStoryModified = false;
        AddNode(W().treeNotes, nullptr, QStringLiteral("N1"), QStringLiteral("Notes [0]"));
        QDir().mkpath(Folder());
        gDirStories = Folder();
        W().show();
        // The window's first activation (its start-up tasks) is over before the session begins.
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    }

    QString Folder() const { return scratch_.Path(QStringLiteral("Dossiers été 2026/Le port")); }
    QString File() const { return Folder() + QStringLiteral("/Réouverture du port.xml"); }

    void Type(const QString& text) {
        Part(6).setFocus();
        gCurrentTextBox = 6;
        Part(6).SetSelStart(Part(6).TextLength());
        QTest::keyClicks(&Part(6), text);
    }

    // A note over the selection of the main part, through the part's popup item.
    void AddNote(const QString& text) {
        QTimer::singleShot(0, [text] {
            auto* window = dynamic_cast<frmNote*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            window->txtNote->setPlainText(text);
            window->cmdCancel->click();  // the note window's OK
        });
        W().mnuPopupAddNote->trigger();
    }

    struct Snapshot {
        QString text;
        QString rtf;
        QStringList notes;
        QString signature;
    };
    Snapshot Take() {
        Snapshot s{Part(6).Text(), Part(6).TextRTF(), {}, W().txtSignature->text()};
        const QTreeWidgetItem* root = W().treeNotes->topLevelItem(0);
        for (int i = 0; root && i < root->childCount(); ++i)
            s.notes << root->child(i)->text(0) + QLatin1Char('|') + NodeTag(root->child(i));
        return s;
    }
    void ExpectSame(const Snapshot& a, const Snapshot& b) {
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.rtf, b.rtf);
        EXPECT_EQ(a.notes, b.notes);
        EXPECT_EQ(a.signature, b.signature);
    }
    int Questions() const { return static_cast<int>(prompts_.Messages().size()); }
};

TEST_F(FileCommandsEndToEnd, WriteSaveCloseOpenReopenAndQuit) {
    // New, type and format.
    W().mnuFileNew->trigger();
    Type(QStringLiteral("The harbour reopens today."));
    EXPECT_TRUE(gStoryModified);
    Part(6).SetSelStart(4);
    Part(6).SetSelLength(7);
    W().mnuFormatBold->trigger();
    Part(6).SetSelStart(12);
    Part(6).SetSelLength(7);
    AddNote(QStringLiteral("Check the date with the mayor"));
    W().txtSignature->setText(QStringLiteral("Jane Doe"));
    const Snapshot written = Take();
    ASSERT_EQ(written.notes.size(), 1);

    // Save: the question, then the name.
    prompts_.Answer(PromptAnswer::Yes).AnswerPath(File());
    W().mnuFileSave->trigger();
    EXPECT_EQ(Questions(), 1);
    ASSERT_TRUE(QFileInfo::exists(File()));
    EXPECT_FALSE(gStoryModified);
    EXPECT_EQ(gStoryFileName, QStringLiteral("Réouverture du port.xml"));
    EXPECT_EQ(IniFile(gIniPath).Read(QStringLiteral("Configuration"), QStringLiteral("DirStories")), Folder());

    // Close, then Open it.
    W().mnuFileClose->trigger();
    EXPECT_TRUE(Part(6).Text().isEmpty());
    prompts_.AnswerPath(File());
    W().mnuFileOpen->trigger();
    ExpectSame(Take(), written);
    EXPECT_EQ(gStoryFileName, QStringLiteral("Réouverture du port.xml"));

    // New, then reopen it from the recent files.
    W().mnuFileNew->trigger();
    ASSERT_EQ(W().mnuFileMRU[1]->data().toString(), File());
    W().mnuFileMRU[1]->trigger();
    ExpectSame(Take(), written);
    EXPECT_EQ(Questions(), 1);

    // With changes pending, a recent file asks once and Yes saves and goes on.
    Type(QStringLiteral(" Ferries first."));
    prompts_.Answer(PromptAnswer::Yes);
    W().mnuFileMRU[1]->trigger();
    EXPECT_EQ(Questions(), 2);
    EXPECT_TRUE(Part(6).Text().endsWith(QStringLiteral("Ferries first.")));
    EXPECT_FALSE(gStoryModified);

    // A new story with changes pending: Quit asks once, Yes names it in the dialog and the program
    // ends.
    W().mnuFileNew->trigger();
    Type(QStringLiteral("Late news."));
    const QString late = Folder() + QStringLiteral("/Late.xml");
    prompts_.Answer(PromptAnswer::Yes).AnswerPath(late);
    W().mnuFileExit->trigger();
    EXPECT_EQ(Questions(), 3);
    EXPECT_TRUE(QFileInfo::exists(late));
    EXPECT_FALSE(W().isVisible());
    EXPECT_EQ(prompts_.PendingAnswers(), 0);
}

TEST_F(FileCommandsEndToEnd, ARecentFileKeepsANewStoryOnCancelAndDiscardsItOnNo) {
    Type(QStringLiteral("Saved story."));
    prompts_.Answer(PromptAnswer::Yes).AnswerPath(File());
    W().mnuFileSave->trigger();
    W().mnuFileNew->trigger();
    Type(QStringLiteral("Draft."));

    prompts_.Answer(PromptAnswer::Cancel);
    W().mnuFileMRU[1]->trigger();
    EXPECT_EQ(Questions(), 2);
    EXPECT_EQ(Part(6).Text(), QStringLiteral("Draft."));
    EXPECT_TRUE(gStoryModified);

    prompts_.Answer(PromptAnswer::No);
    W().mnuFileMRU[1]->trigger();
    EXPECT_EQ(Questions(), 3);
    EXPECT_EQ(Part(6).Text(), QStringLiteral("Saved story."));
    EXPECT_FALSE(gStoryModified);
    EXPECT_EQ(prompts_.PendingAnswers(), 0);
}

}  // namespace
}  // namespace qb

