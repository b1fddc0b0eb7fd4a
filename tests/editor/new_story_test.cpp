/*
 * Tests InitializeStory, the reset that starts a new story. The fixture sets global identity and
 * file names, fills the metadata widgets, trees and lists, and puts the story parts, draft,
 * toolbars, menus, notes tree, undo state, signature, status bar and backup timer into a used
 * state. Each test then calls InitializeStory and checks what it clears, what it resets to
 * configuration values and what it leaves as it was. gKeepMetadata decides whether the metadata
 * survives, and TearDown restores the configuration and every global set here.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "core/config_keywords.h"
#include "core/config_metadata_fields.h"
#include "core/config_statuses.h"
#include "core/config_story_sections.h"
#include "core/configuration.h"
#include "editor/editor_fixture.h"
#include "editor/editor_state.h"
#include "story/new_story.h"
#include "editor/paragraph_marks.h"
#include "editor/undo_ring.h"
#include "platform/colors/system_colors.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tree_nodes.h"
#include "shell/control_pictures.h"
#include "shell/display_controls.h"

namespace qb {
namespace {

// Counts every item in the tree, top-level and nested, by walking a QTreeWidgetItemIterator. The
// const_cast is needed because the iterator takes a non-const tree; the tree is only read.
int NodeCount(const QTreeWidget& tree) {
    int count = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
        ++count;
    return count;
}

// Gives a node the fixture's chosen look (bold font, yellow background, expanded) so tests can
// check that InitializeStory undoes each part of it.
void MarkChosen(QTreeWidgetItem& node) {
    QFont font = node.font(0);
    font.setBold(true);
    node.setFont(0, font);
    node.setBackground(0, QColor(255, 255, 0));
    node.setExpanded(true);
}

class NewStory : public test::EditorWindow {
protected:
    // The globals are set before filling so the window title and author labels have known values
    // to compare against.
    void SetUp() override {
        EditorWindow::SetUp();
        gClient = QStringLiteral("Daily");
        gAuthor = QStringLiteral("Ann Writer");
        gInitials = QStringLiteral("AW");
        gNotesName = QStringLiteral("Notes");
        gStoryFileName = QStringLiteral("story.xml");
        gStoryFolder = QStringLiteral("/stories");
        FillMetadata();
        FillStory();
    }
    // Undoes each global that SetUp and the fill change, so the next test starts from a reset
    // configuration.
    void TearDown() override {
        ResetConfiguration();
        gAuthor.clear();
        gInitials.clear();
        gNotesName.clear();
        gStatusFormalNames.clear();
        gGenreFormalNames.clear();
        gKeywordsVisible = false;
        gKeywordCount = 0;
        gTaxonomyVisible = false;
        EditorWindow::TearDown();
    }

    void FillMetadata() {
        for (QLineEdit* field : {W().txtPublication, W().txtClassification, W().txtSectionGeneral,
                                 W().txtSubSectionGeneral, W().txtSectionLocal, W().txtSubSectionLocal,
                                 W().txtCodeLocal1, W().txtCodeLocal2, W().txtPublicationDate,
                                 W().txtPublicationNumber, W().txtEventDate})
            field->setText(QStringLiteral("filled"));
        W().chkColdStory->setChecked(true);
        // Two entries share the formal name "Usable", and the second of them (index 2) is
        // selected. A reset to the first "Usable" therefore shows up as index 1.
        W().lstStatus->addItems({QStringLiteral("Draft"), QStringLiteral("Ready"), QStringLiteral("Ready too")});
        gStatusFormalNames = {QStringLiteral("Draft"), QStringLiteral("Usable"), QStringLiteral("Usable")};
        W().lstStatus->setCurrentIndex(2);
        W().lstGenre->addItems({QStringLiteral("News"), QStringLiteral("Review")});
        // No genre has a formal name used as a default here, so keeping selection 1 shows the
        // reset leaves it alone.
        gGenreFormalNames = {QStringLiteral("News"), QStringLiteral("Review")};
        W().lstGenre->setCurrentIndex(1);

        // One publication with one section under it, both marked chosen, to be unmarked by a
        // reset.
        publication_ = AddNode(W().treePublications, nullptr, QStringLiteral("P1"), QStringLiteral("Gazette"));
        section_ = AddNode(W().treePublications, publication_, QStringLiteral("S1"), QStringLiteral("Sports"));
        MarkChosen(*publication_);
        MarkChosen(*section_);

        gTaxonomyVisible = true;
        auto* taxonomyRoot = AddNode(W().treeTaxonomy, nullptr, QString(), QStringLiteral("Topics"));
        taxonomyRoot->setExpanded(true);
        // A checked, chosen taxonomy term under an expanded root, with a matching entry in the
        // taxonomy list.
        term_ = new QTreeWidgetItem(taxonomyRoot, {QStringLiteral("Football")});
        term_->setCheckState(0, Qt::Checked);
        MarkChosen(*term_);
        W().lstTaxonomy->addItem(QStringLiteral("Football"));

        gKeywordsVisible = true;
        // The count of 2 matches the two children added under the category, which gives four nodes
        // in the keyword tree.
        gKeywordCount = 2;
        auto* keywords = AddNode(W().treeKeywords, nullptr, QStringLiteral("K"), QStringLiteral("Keywords"));
        category_ = AddNode(W().treeKeywords, keywords, QStringLiteral("K0"), QStringLiteral("Places"));
        AddNode(W().treeKeywords, category_, QString(), QStringLiteral("Paris"));
        AddNode(W().treeKeywords, category_, QString(), QStringLiteral("Lyon"));

        for (QLabel* label : {W().lblTxtCreationDate[0], W().lblTxtCreationDate[1], W().lblTxtLastSaveDate[0],
                              W().lblTxtLastSaveDate[1]})
            label->setText(QStringLiteral("01/02/2026"));
        // Tags on the time labels, which a reset clears along with their texts.
        SetTag(W().lblTxtCreationDate[1], QStringLiteral("10:00"));
        SetTag(W().lblTxtLastSaveDate[1], QStringLiteral("11:00"));
    }

    void FillStory() {
        for (int i = 0; i < kStoryPartCount; ++i) {
            // Each part gets two lines of text and limits of 100 and 200; the later test checks
            // that the minimum of 100 survives the reset.
            Part(i).SetText(QStringLiteral("text %1\r\nmore").arg(i));
            SetLimits(i, 100, 200);
        }
        Part(3).SetSelStart(0);
        Part(3).SetSelLength(4);
        // The first four characters of part 3 are protected, and its note character count is set
        // to 4 to match.
        Part(3).SetSelProtected(true);
        gTextBoxNoteChars[3] = 4;
        // Paragraph marks are switched on, so the reset must switch them off; this is checked
        // through mnuDisplayParagraphs and gParagraphMarkCount.
        ToggleParagraphMarks();
        Part(6).SetLocked(true);
        W().rtfDraft->SetText(QStringLiteral("scratch"));
        W().ToolbarEdition->Button(QStringLiteral("Bold"))->setChecked(true);
        W().ToolbarEdition->Button(QStringLiteral("QA"))->setChecked(true);
        gQAActive = true;
        auto* notesRoot = AddNode(W().treeNotes, nullptr, QStringLiteral("N1"), QStringLiteral("Notes [2]"));
        AddNode(W().treeNotes, notesRoot, QString(), QStringLiteral("note 1"));
        AddNode(W().treeNotes, notesRoot, QString(), QStringLiteral("note 2"));
        notesRoot->setSelected(true);
        W().treeNotes->setEnabled(false);
        // Records an undo state for part 2, which the reset must undo: gUndoTextBox[2] goes back
        // to -1 and gUndoPosition to 1.
        SaveUndoState(2);
        W().ToolbarTools->Button(QStringLiteral("Logs"))->setEnabled(true);
        W().mnuDisplayLogs->setEnabled(true);
        W().txtSignature->setText(QStringLiteral("AW"));
        W().txtSignature->setReadOnly(true);
        W().ToolbarTools->Button(QStringLiteral("Zoom"))->setChecked(true);
        W().mnuFileSave->setEnabled(false);
        W().ToolbarEdition->setEnabled(false);
        W().ToolbarEdition->Button(QStringLiteral("Cut"))->setEnabled(false);
        W().mnuFormatToUpperCase->setEnabled(true);
        W().ImageOtherFiles[0]->show();
        W().cmdMetadata->show();
        W().lblNbTextBox[2]->setToolTip(QStringLiteral("Words: 2"));
        W().TimerBackupAuto->start();
        // Both status panels are given text for the reset to clear.
        W().StatusBarQuillbox->SetPanelText(kPanelLength, QStringLiteral("too long"));
        W().StatusBarQuillbox->SetPanelText(kPanelSelection, QStringLiteral("Selected chars=4"));
        // The current text box, the pending undo box and the last key code are set to values that
        // the reset is expected to leave unchanged.
        gCurrentTextBox = 4;
        gUndoPendingTextBox = 4;
        gLastKeyCode = 32;
        gStoryModified = true;
    }

    QTreeWidgetItem* publication_ = nullptr;
    QTreeWidgetItem* section_ = nullptr;
    QTreeWidgetItem* term_ = nullptr;
    QTreeWidgetItem* category_ = nullptr;
};

// After the reset the title says "New story", there is no file name or folder, the story is
// unmodified and the backup timer is stopped. Every part is empty, unlocked and in its configured
// font, with its counters at zero and its warnings hidden.
TEST_F(NewStory, LeavesAnEmptyUnnamedUnmodifiedStory) {
    InitializeStory();

    EXPECT_EQ(W().windowTitle(), QStringLiteral("Quillbox %1 - Daily - New story").arg(gAppVersion));
    EXPECT_FALSE(W().TimerBackupAuto->isActive());
    EXPECT_TRUE(gStoryFileName.isEmpty());
    EXPECT_TRUE(gStoryFolder.isEmpty());
    EXPECT_FALSE(gStoryModified);

    for (int i = 0; i < kStoryPartCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Part(i).Text().isEmpty());
        EXPECT_FALSE(Part(i).Locked());
        EXPECT_EQ(Part(i).font().family(), gFontName[i]);
        EXPECT_EQ(Part(i).font().pointSizeF(), gFontSize[i]);
        EXPECT_EQ(gTextBoxNoteChars[i], 0);
        EXPECT_EQ(gParagraphMarkCount[i], 0);
        EXPECT_EQ(gTextBoxLength[i][kLengthCurrent], 0);
        EXPECT_EQ(gTextBoxLength[i][kLengthMinimum], 100);  // the story type's limits stay
        EXPECT_TRUE(W().lblMinMaxTextBox[i]->isHidden());
        EXPECT_TRUE(W().ImageWarningMore[i]->isHidden());
        EXPECT_TRUE(W().ImageWarningLess[i]->isHidden());
    }
    // The total counter is reset along with each part's length.
    EXPECT_EQ(W().lblNbTotal->text(), QStringLiteral("Total chars=0"));
    EXPECT_TRUE(W().rtfDraft->Text().isEmpty());
    EXPECT_FALSE(W().rtfDraft->font().bold());

    EXPECT_FALSE(W().ToolbarEdition->Button(QStringLiteral("Bold"))->isChecked());
    EXPECT_FALSE(W().ToolbarEdition->Button(QStringLiteral("QA"))->isChecked());
    EXPECT_FALSE(W().mnuDisplayParagraphs->isChecked());
    EXPECT_FALSE(gQAActive);

    // The notes tree keeps only its root, relabeled with a count of 0, deselected and enabled
    // again.
    ASSERT_EQ(NodeCount(*W().treeNotes), 1);
    EXPECT_EQ(W().treeNotes->topLevelItem(0)->text(0), QStringLiteral("Notes [0]"));
    EXPECT_FALSE(W().treeNotes->topLevelItem(0)->isSelected());
    EXPECT_TRUE(W().treeNotes->isEnabled());

    // The undo ring goes back to its start position.
    EXPECT_EQ(gUndoPosition, 1);
    EXPECT_EQ(gUndoTextBox[2], -1);
    EXPECT_FALSE(W().mnuDisplayLogs->isEnabled());
    EXPECT_FALSE(W().ToolbarTools->Button(QStringLiteral("Logs"))->isEnabled());
    EXPECT_TRUE(W().lblOtherFiles->isHidden());
    EXPECT_TRUE(W().ImageOtherFiles[0]->isHidden());
    EXPECT_TRUE(W().cmdMetadata->isHidden());

    for (QPushButton* button : W().cmdSignature)
        EXPECT_EQ(button->palette().color(QPalette::Button), SystemColor(24));
    EXPECT_TRUE(W().txtSignature->text().isEmpty());
    EXPECT_FALSE(W().txtSignature->isEnabled());
    EXPECT_FALSE(W().txtSignature->isReadOnly());
    EXPECT_EQ(W().txtSignature->palette().color(QPalette::Base), ColorFromValue(gBackgroundColorMargin));

    EXPECT_FALSE(W().ToolbarTools->Button(QStringLiteral("Zoom"))->isChecked());
    EXPECT_TRUE(W().mnuDisplayStory->isChecked());  // the normal layout was made
    EXPECT_TRUE(W().mnuFileSave->isEnabled());
    EXPECT_TRUE(W().ToolbarFile->Button(QStringLiteral("SaveAs"))->isEnabled());
    EXPECT_FALSE(W().mnuFormatToUpperCase->isEnabled());
    EXPECT_FALSE(W().mnuFormatToLowerCase->isEnabled());
    EXPECT_TRUE(W().ToolbarEdition->isEnabled());
    EXPECT_TRUE(W().ToolbarEdition->Button(QStringLiteral("Cut"))->isEnabled());

    // The author and initials labels show the globals set in SetUp.
    EXPECT_EQ(W().lblTxtAuthor->text(), QStringLiteral("Ann Writer"));
    EXPECT_EQ(W().lblTxtInitials->text(), QStringLiteral("AW"));
    for (QLabel* label : {W().lblTxtCreationDate[0], W().lblTxtCreationDate[1], W().lblTxtLastSaveDate[0],
                          W().lblTxtLastSaveDate[1]})
        EXPECT_TRUE(label->text().isEmpty());
    EXPECT_TRUE(Tag(W().lblTxtCreationDate[1]).isEmpty());
    EXPECT_TRUE(Tag(W().lblTxtLastSaveDate[1]).isEmpty());

    // Both status panels lose their text and their picture.
    for (int panel : {kPanelLength, kPanelSelection}) {
        EXPECT_TRUE(W().StatusBarQuillbox->PanelText(panel).isEmpty());
        EXPECT_TRUE(W().StatusBarQuillbox->PanelPicture(panel).isNull());
    }

    // Left as they were.
    EXPECT_EQ(gCurrentTextBox, 4);
    EXPECT_EQ(gUndoPendingTextBox, 4);
    EXPECT_EQ(gLastKeyCode, 32);
    EXPECT_EQ(W().lblNbTextBox[2]->toolTip(), QStringLiteral("Words: 2"));
}

// With gKeepMetadata left false, every metadata field is emptied, the publication number field is
// enabled and the cold-story box is unchecked.
TEST_F(NewStory, WithoutKeepMetadataTheMetadataOfANewStory) {
    InitializeStory();

    for (QLineEdit* field : {W().txtPublication, W().txtClassification, W().txtSectionGeneral,
                             W().txtSubSectionGeneral, W().txtSectionLocal, W().txtSubSectionLocal,
                             W().txtCodeLocal1, W().txtCodeLocal2, W().txtPublicationDate, W().txtPublicationNumber,
                             W().txtEventDate})
        EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
    EXPECT_TRUE(W().txtPublicationNumber->isEnabled());
    EXPECT_FALSE(W().chkColdStory->isChecked());
    EXPECT_EQ(W().lstStatus->currentIndex(), 1);  // the first "Usable"
    EXPECT_EQ(W().lstGenre->currentIndex(), 1);   // no "Current": the selection stays
    // Both date buttons show the current month's picture, compared as 16 by 16 images.
    const QImage month = MonthPicture(QDate::currentDate().month()).toImage();
    EXPECT_EQ(W().cmdDate->icon().pixmap(16, 16).toImage(), month);
    EXPECT_EQ(W().cmdEventDate->icon().pixmap(16, 16).toImage(), month);

    // The publication tree nodes lose their bold font and get a white background. The publication
    // stays expanded while the section is collapsed.
    for (QTreeWidgetItem* node : {publication_, section_}) {
        EXPECT_FALSE(node->font(0).bold());
        EXPECT_EQ(node->background(0).color(), QColor(255, 255, 255));
    }
    EXPECT_TRUE(publication_->isExpanded());
    EXPECT_FALSE(section_->isExpanded());

    // The taxonomy term is unchecked and no longer bold, and the taxonomy list is emptied.
    EXPECT_EQ(term_->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(term_->font(0).bold());
    EXPECT_EQ(W().lstTaxonomy->count(), 0);
    EXPECT_TRUE(W().treeTaxonomy->topLevelItem(0)->isExpanded());  // the first node is left alone

    // The keyword count goes to zero and the category loses both children, which leaves 2 nodes in
    // the tree.
    EXPECT_EQ(gKeywordCount, 0);
    EXPECT_EQ(category_->childCount(), 0);
    EXPECT_EQ(NodeCount(*W().treeKeywords), 2);
}

// With gKeepMetadata set, the metadata survives except for one classification family. When both
// general and local fields are filled, the local ones are emptied.
TEST_F(NewStory, KeepMetadataKeepsOneClassificationFamily) {
    gKeepMetadata = true;
    InitializeStory();  // both families filled: the general wins
    EXPECT_EQ(W().txtSectionGeneral->text(), QStringLiteral("filled"));
    EXPECT_EQ(W().txtSubSectionGeneral->text(), QStringLiteral("filled"));
    for (QLineEdit* field : {W().txtSectionLocal, W().txtSubSectionLocal, W().txtCodeLocal1, W().txtCodeLocal2})
        EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
    EXPECT_EQ(W().txtPublication->text(), QStringLiteral("filled"));
    EXPECT_TRUE(W().chkColdStory->isChecked());
    // The status selection stays at index 2 instead of being reset to the first "Usable".
    EXPECT_EQ(W().lstStatus->currentIndex(), 2);
    EXPECT_TRUE(section_->font(0).bold());
    EXPECT_EQ(category_->childCount(), 2);
    EXPECT_EQ(gKeywordCount, 2);
    EXPECT_TRUE(Part(0).Text().isEmpty());  // the story itself is new all the same
    EXPECT_FALSE(gStoryModified);

    // The general section is now empty while its sub-section is filled and the local section is
    // filled. In this case the local family is kept and the general sub-section is emptied.
    W().txtSectionGeneral->clear();
    W().txtSectionLocal->setText(QStringLiteral("local"));
    W().txtSubSectionGeneral->setText(QStringLiteral("general sub"));
    InitializeStory();  // only the local family: the general is emptied
    EXPECT_EQ(W().txtSectionLocal->text(), QStringLiteral("local"));
    EXPECT_TRUE(W().txtSubSectionGeneral->text().isEmpty());
}

}  // namespace
}  // namespace qb
