// The story parts, signature and notes of the Story section, and the news services with their
// recipients and categories.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "config_window_fixture.h"
#include "core/config_export_exchange.h"
#include "core/config_story_sections.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tree_nodes.h"
#include "shell/display_controls.h"

namespace qb {
namespace {

using test::ConfigurationParts;

// Each test gets a fresh main window from the base fixture. The helpers read the toolbar's
// NewsService button and its drop-down menu, the message panel of the status bar, and a list
// widget's texts in row order.
class StorySectionSettings : public test::ConfigurationWindowTest {
protected:
    QAction* NewsButton() const { return window->ToolbarTools->Button(QStringLiteral("NewsService")); }
    QMenu* NewsButtonMenu() const { return window->ToolbarTools->ButtonMenu(QStringLiteral("NewsService")); }
    QString PanelText() const { return window->StatusBarQuillbox->PanelText(kPanelMessage); }
    QStringList Texts(const QListWidget* list) const {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }
};

// The heights of parts 1 and 3 are taken before the load because an empty or non-numeric Height
// leaves the design height. A numeric Height is read as twips and converted to pixels.
TEST_F(StorySectionSettings, PartsAreNamedSizedAndHidden) {
    frmQuillbox& w = *window;
    const int titleHeight = w.TextBox[1]->height();
    const int leadHeight = w.TextBox[3]->height();
    ASSERT_TRUE(Load(QStringLiteral("story_news.xml")));

    EXPECT_EQ(w.lblTextBox[0]->text(), QStringLiteral("Kicker"));  // values are trimmed
    EXPECT_EQ(w.TextBox[0]->height(), TwipsToPixels(1500, Qt::Vertical));
    EXPECT_EQ(w.TextBox[1]->height(), titleHeight);  // empty Height
    EXPECT_EQ(w.TextBox[3]->height(), leadHeight);   // "15cm" is no number of twips
    EXPECT_EQ(w.lblTextBox[5]->text(), QStringLiteral("Part 6"));  // no TextBox6: untouched

    for (int part : {2, 4}) {  // "false", and " false " once trimmed
        SCOPED_TRACE(part);
        EXPECT_TRUE(w.lblTextBox[part]->isHidden());
        EXPECT_TRUE(w.lblNbTextBox[part]->isHidden());
        EXPECT_TRUE(w.TextBox[part]->isHidden());
        EXPECT_EQ(w.TextBox[part]->height(), 0);
        // A hidden part is collapsed to zero height and tagged invisible. The next test shows a
        // later load clearing the tag and restoring the design height.
        EXPECT_EQ(Tag(w.TextBox[part]), QStringLiteral("invisible"));
    }
    // Every part that is not hidden keeps an empty tag.
    for (int part : {0, 1, 3, 5, 6}) EXPECT_EQ(Tag(w.TextBox[part]), QString()) << part;

    // Parts without a NewsML role take their names.
    EXPECT_EQ(gNewsMLMappingTextBox,
              (std::array<QString, kStoryPartCount>{"Kicker", "Title", "Subtitle", "Lead", "Quote", "", "Text"}));

    // The signature's Visible is not trimmed: " false " shows it.
    EXPECT_EQ(w.cmdSignature[0]->text(), QStringLiteral("By"));
    EXPECT_FALSE(w.txtSignature->isHidden());
    EXPECT_EQ(Tag(w.txtSignature), QString());

    EXPECT_EQ(gNotesName, QStringLiteral("Notes"));
    EXPECT_EQ(w.mnuPopupAddNote->text(), QStringLiteral("Add note here"));
    EXPECT_EQ(gNotesToolTipText, QStringLiteral("Enter key to add / Del key to delete"));
    EXPECT_EQ(w.treeNotes->toolTip(), gNotesToolTipText);
    EXPECT_TRUE(gNotesVisible);
    EXPECT_TRUE(w.treeNotes->isEnabled());
    EXPECT_TRUE(gManageAllNotes);  // "False" is not "false"
    // The notes tree has one root, keyed N1, whose caption is the notes name followed by a
    // bracketed count, here [0].
    ASSERT_EQ(w.treeNotes->topLevelItemCount(), 1);
    EXPECT_EQ(NodeKey(w.treeNotes->topLevelItem(0)), QStringLiteral("N1"));
    EXPECT_EQ(w.treeNotes->topLevelItem(0)->text(0), QStringLiteral("Notes [0]"));
}

// A second load that names TextBox3 without Visible gives part 2 back its labels, design height
// and empty tag. Part 4, whose element is absent from the second load, stays hidden and tagged.
TEST_F(StorySectionSettings, ALaterLoadGivesBackAPartItNoLongerHides) {
    frmQuillbox& w = *window;
    const int designHeight = w.TextBox[2]->height();
    ASSERT_TRUE(Load(QStringLiteral("story_news.xml")));
    ConfigurationParts parts;
    parts.story = QStringLiteral("<TextBox3 Name=\"Subtitle\"/>");  // TextBox5 absent: stays as it is
    ASSERT_TRUE(LoadText(parts.Text()));
    EXPECT_EQ(Tag(w.TextBox[2]), QString());
    EXPECT_FALSE(w.lblTextBox[2]->isHidden());
    EXPECT_FALSE(w.lblNbTextBox[2]->isHidden());
    EXPECT_EQ(w.TextBox[2]->height(), designHeight);
    EXPECT_EQ(Tag(w.TextBox[4]), QStringLiteral("invisible"));
    EXPECT_EQ(w.treeNotes->topLevelItemCount(), 1);  // one notes root, whatever the loads
}

// Visible set exactly to "false" hides both signature buttons and the text box, and hides and
// disables the notes tree. ManageAllNotes "false" clears its flag, while AddHere and Name set the
// popup menu caption and the root caption.
TEST_F(StorySectionSettings, SignatureAndNotesCanBeSwitchedOff) {
    ConfigurationParts parts;
    parts.story = QStringLiteral(
        "<Signature Visible=\"false\"/><Notes Name=\"Remarks\" AddHere=\"Add\" Visible=\"false\" ManageAllNotes=\"false\"/>");
    ASSERT_TRUE(LoadText(parts.Text()));
    frmQuillbox& w = *window;
    for (QWidget* control : {static_cast<QWidget*>(w.cmdSignature[0]), static_cast<QWidget*>(w.cmdSignature[1]),
                             static_cast<QWidget*>(w.txtSignature)})
        EXPECT_TRUE(control->isHidden()) << control->objectName().toStdString();
    EXPECT_EQ(Tag(w.txtSignature), QStringLiteral("invisible"));
    EXPECT_EQ(w.cmdSignature[0]->text(), QStringLiteral("Signature"));  // no Name: caption kept
    EXPECT_FALSE(gNotesVisible);
    EXPECT_FALSE(gManageAllNotes);
    EXPECT_TRUE(w.treeNotes->isHidden());
    EXPECT_FALSE(w.treeNotes->isEnabled());
    EXPECT_EQ(w.mnuPopupAddNote->text(), QStringLiteral("Add"));
    EXPECT_EQ(w.treeNotes->topLevelItem(0)->text(0), QStringLiteral("Remarks [0]"));
}

// With no Notes element the notes name is empty, so the root caption is a space and the count, and
// both notes flags end false.
TEST_F(StorySectionSettings, WithoutNotesTheRootHasNoName) {
    ASSERT_TRUE(LoadText(ConfigurationParts{}.Text()));
    EXPECT_EQ(window->treeNotes->topLevelItem(0)->text(0), QStringLiteral(" [0]"));
    EXPECT_FALSE(gNotesVisible);
    EXPECT_FALSE(gManageAllNotes);
}

// The section's Name titles the menu and becomes the button's tool tip. The recipient attributes
// give zero-based part indexes. Each service fills one menu entry and one button-menu entry, up to
// kNewsServiceCount.
TEST_F(StorySectionSettings, NewsServicesFillTheMenuTheButtonAndTheCategories) {
    ASSERT_TRUE(Load(QStringLiteral("story_news.xml")));
    frmQuillbox& w = *window;
    EXPECT_TRUE(w.mnuNewsServices->menuAction()->isVisible());
    EXPECT_EQ(w.mnuNewsServices->title(), QStringLiteral("Wires"));
    EXPECT_TRUE(NewsButton()->isVisible());
    EXPECT_EQ(NewsButton()->toolTip(), QStringLiteral("Wires"));
    EXPECT_EQ(gHeadLineRecipient, 0);
    EXPECT_EQ(gTextRecipient, 6);

    // Service 3 has no name, so its menu item shows the numbered default caption while its
    // button-menu entry is empty. A menu item's tag holds the service's paths, joined with | when
    // there are two.
    const char* kCaptions[] = {"Agency", "Local wire", "News Service 3", "Four", "Five"};
    const char* kTags[] = {"D:\\News\\|D:\\Old\\", "D:\\Local\\", "", "", ""};
    const char* kEntries[] = {"Agency", "Local wire", "", "Four", "Five"};
    const QList<QAction*> entries = NewsButtonMenu()->actions();
    ASSERT_EQ(entries.size(), kNewsServiceCount);  // the sixth service is ignored
    for (int s = 0; s < kNewsServiceCount; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(w.mnuNewsService[s]->text(), QString::fromLatin1(kCaptions[s]));
        EXPECT_EQ(Tag(w.mnuNewsService[s]), QString::fromLatin1(kTags[s]));
        EXPECT_TRUE(w.mnuNewsService[s]->isVisible());
        EXPECT_EQ(entries[s]->text(), QString::fromLatin1(kEntries[s]));
        EXPECT_EQ(KeyedToolbar::ButtonMenuKey(entries[s]), QStringLiteral("k%1").arg(s));
    }

    EXPECT_EQ(gNewsCategoriesName, QStringLiteral("Categories"));
    EXPECT_EQ(gNewsAllCategories, QStringLiteral("All"));
    // The two lists run in parallel: [0] holds the category names and [1] the second value of each
    // category, in the same order.
    EXPECT_EQ(lstNewsCategories[0], (QStringList{"Politics", "Sports"}));
    EXPECT_EQ(lstNewsCategories[1], (QStringList{"POL", "SPO"}));

    // A reload adds no second entry for a key already in the button's list.
    ASSERT_TRUE(Load(QStringLiteral("story_news.xml")));
    EXPECT_EQ(NewsButtonMenu()->actions().size(), kNewsServiceCount);
}

// Visible "false" hides the menu and the button, but the recipients and categories of the earlier
// load remain. The HeadLineRecipient of 5 in this file does not replace the 0 already stored.
TEST_F(StorySectionSettings, HiddenNewsServicesKeepTheirRecipients) {
    ASSERT_TRUE(Load(QStringLiteral("story_news.xml")));
    ConfigurationParts parts;
    parts.root = QStringLiteral("<NewsServices Visible=\"false\" HeadLineRecipient=\"5\"/>");
    ASSERT_TRUE(LoadText(parts.Text()));
    EXPECT_FALSE(window->mnuNewsServices->menuAction()->isVisible());
    EXPECT_FALSE(NewsButton()->isVisible());
    EXPECT_EQ(gHeadLineRecipient, 0);
    EXPECT_EQ(gTextRecipient, 6);
    EXPECT_EQ(lstNewsCategories[0].size(), 2);

    ASSERT_TRUE(LoadText(ConfigurationParts{}.Text()));  // no section at all
    EXPECT_FALSE(NewsButton()->isVisible());
}

// Recipients are part numbers 1 to 7, stored zero-based: "1" and "7" give 0 and 6. "2.6" rounds to
// 3 and "5 parts" reads as 5, giving 2 and 4. Any value outside 1..7 (9, 0, -3, or the 0 that
// "abc" reads as) keeps the defaults 3 and 6 and writes a status-bar message starting "News
// services: ".
TEST_F(StorySectionSettings, RecipientsOutsideTheSevenPartsKeepTheirDefaultsAndAreReportedOnce) {
    struct Case {
        const char* attributes;
        int headline;
        int text;
        bool reported;
    };
    const Case kCases[] = {
        {"", 3, 6, false},
        {"HeadLineRecipient=\"1\" TextRecipient=\"7\"", 0, 6, false},
        {"HeadLineRecipient=\"2.6\" TextRecipient=\"5 parts\"", 2, 4, false},
        {"HeadLineRecipient=\"9\"", 3, 6, true},
        {"HeadLineRecipient=\"0\" TextRecipient=\"abc\"", 3, 6, true},
        {"TextRecipient=\"-3\"", 3, 6, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.attributes);
        ConfigurationParts parts;
        parts.root = QStringLiteral("<NewsServices %1/>").arg(QString::fromLatin1(c.attributes));
        ASSERT_TRUE(LoadText(parts.Text()));
        EXPECT_EQ(gHeadLineRecipient, c.headline);
        EXPECT_EQ(gTextRecipient, c.text);
        EXPECT_EQ(PanelText().startsWith(QStringLiteral("News services: ")), c.reported) << PanelText().toStdString();
        // Counting occurrences shows one message even when both attributes are out of range, as in
        // the 0 and "abc" case.
        EXPECT_EQ(PanelText().count(QStringLiteral("News services")), c.reported ? 1 : 0);
    }
}

}  // namespace
}  // namespace qb
