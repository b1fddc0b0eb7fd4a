/*
 * A test fixture that opens the main window and one news window over a scratch folder of agency
 * items that each test writes itself. SetUp sets the user, notes, typography, message texts and
 * French date globals before any window exists, and TearDown restores the previous locale. Tests
 * write items with AddItem first, then call Listed() to run the search and wait for the list.
 * Row() and Shown() find a listed row by file name, and Shown() also displays it in the item pane.
 * News() creates the window lazily and registers it as news window 0, so tests that never touch
 * the news window never build it.
 */
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLocale>
#include <QTreeWidget>

#include <memory>

#include "core/config_metadata_fields.h"
#include "core/config_story_sections.h"
#include "editor/editor_fixture.h"
#include "editor/notes.h"
#include "news/frm_news.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tree_nodes.h"
#include "settings/preferences.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"

namespace qb::test {

// The main window and a news window (slot 0, "Wire") over a scratch agency folder of the test's
// own items; the user "Jane Doe" ("JD"), notes on with the news note, no typography pass, dates
// in the French form.
class NewsWindowFixture : public EditorWindow {
protected:
    void SetUp() override {
        EditorWindow::SetUp();
        // The current default locale is saved before French is forced, so TearDown can put it back
        // and later tests do not inherit French date formats.
        previousLocale_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        gIniPath = scratch_.Path(QStringLiteral("Quillbox.ini"));
        gAuthor = QStringLiteral("Jane Doe");
        gInitials = QStringLiteral("JD");
        gNotesName = QStringLiteral("Notes");
        gNotesVisible = true;
        gNewsBookmark = true;
        gNewsAutoTypography = false;
        gTextRecipient = kDefaultTextRecipient;
        gHeadLineRecipient = kDefaultHeadLineRecipient;
        gTxtNewsBookmark = QStringLiteral("Agency copy");
        gTxtNewsConfirm = QStringLiteral("Go on?");
        gTxtNewsEmbargoedVerify = QStringLiteral("Embargoed.");
        gTxtNewsAlreadyCopied = QStringLiteral("Copied before.");
        gTxtNewsNonEmptyStory = QStringLiteral("Story not empty.");
        gTxtNewsToCopy = QStringLiteral("To copy: ");
        // This adds the single top-level notes node, which NotesRootNode() reads back as top-level
        // item 0.
        AddNode(W().treeNotes, nullptr, QStringLiteral("N1"), QStringLiteral("Notes [0]"))->setExpanded(true);
        // The folder is created even when a test adds no items, so the window's repository path
        // exists when the search runs.
        QDir().mkpath(Folder());
    }
    void TearDown() override {
        // news_ is null when the test never called News(). The window is closed before it is
        // released.
        if (news_)
            news_->close();
        news_.reset();
        QLocale::setDefault(previousLocale_);
        EditorWindow::TearDown();
    }

    QString Folder() const { return scratch_.Path(QStringLiteral("Wire")); }
    QString ItemFile(const QString& name) const { return Folder() + QLatin1Char('/') + name; }
    // This returns empty bytes when the item has no ".log" file beside it, so a test can compare
    // the result without first checking that the file exists.
    QByteArray Log(const QString& name) const {
        return QFile::exists(ItemFile(name) + QStringLiteral(".log")) ? ReadBytes(ItemFile(name) + QStringLiteral(".log"))
                                                                       : QByteArray();
    }

    // An agency item: its date orders the list (the newest first), its status and body as given.
    void AddItem(const QString& name, const QString& headline, const QString& date, const QString& status,
                 const QString& paragraphs) {
        // The multi-argument arg() fills %1 to %5 in a single pass, so a "%" inside the headline
        // or body is not substituted again. The body is spliced in as raw XML, and the name yields
        // the item id: "storm.xml" becomes "id-storm.xml".
        WriteBytes(ItemFile(name),
                   QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NewsML><NewsEnvelope><DateAndTime>%1"
                                  "</DateAndTime><Priority FormalName=\"5\"/></NewsEnvelope><NewsItem><Identification>"
                                  "<NewsIdentifier><NewsItemId>id-%2</NewsItemId></NewsIdentifier></Identification>"
                                  "<NewsManagement><Status FormalName=\"%3\"/></NewsManagement><NewsComponent><NewsLines>"
                                  "<HeadLine>%4</HeadLine></NewsLines><ContentItem><DataContent><nitf><body><body.content>"
                                  "%5</body.content></body></nitf></DataContent></ContentItem></NewsComponent></NewsItem>"
                                  "</NewsML>")
                       .arg(date, name, status, headline, paragraphs)
                       .toUtf8());
    }

    frmNews& News() {
        if (!news_) {
            news_ = std::make_unique<frmNews>();
            // Delete-on-close is turned off so that close() in TearDown does not destroy the
            // object the unique_ptr still owns.
            news_->setAttribute(Qt::WA_DeleteOnClose, false);
            NewsWindowSetup setup;
            setup.index = 0;
            setup.caption = QStringLiteral("Wire");
            setup.repository = Folder() + QLatin1Char('/');
            news_->SetUp(setup);
            // The window is registered in slot 0 of gNewsWindows, matching setup.index.
            gNewsWindows[0] = news_.get();
        }
        return *news_;
    }
    frmNews& Listed() {
        // Items must already be written before this call, because the list reflects the folder as
        // it is when the search runs.
        News().cmdSearch_Click();
        News().WaitForListing();
        return News();
    }
    QTreeWidgetItem* Row(const QString& name) {
        // This is a linear scan of the top-level rows, matched on file name. It returns nullptr
        // when the file is not listed.
        for (int i = 0; i < News().lvNewsML->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = News().lvNewsML->topLevelItem(i);
            if (frmNews::FileNameOf(row) == name)
                return row;
        }
        return nullptr;
    }
    QTreeWidgetItem* Shown(const QString& name) {
        QTreeWidgetItem* row = Row(name);
        News().lvNewsML->setCurrentItem(row);
        // The click handler is called directly after the row is made current, so the item pane
        // loads the row as it would on a user click.
        News().lvNewsML_ItemClick(row);
        return row;
    }
    QTreeWidgetItem* NotesRootNode() { return W().treeNotes->topLevelItem(0); }
    QString MainStatus() { return W().StatusBarQuillbox->PanelText(1); }

    // This owns the temporary directory that holds the ini file and the "Wire" folder.
    ScratchDir scratch_;
    std::unique_ptr<frmNews> news_;
    QLocale previousLocale_;
};

}  // namespace qb::test
