// The metadata panel's own controls (cold story, keep metadata, the signature kinds, the metadata
// dialog) and the state a story with every metadata field set leaves for the story file.

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "core/config_keywords.h"
#include "core/config_metadata_fields.h"
#include "core/config_publications.h"
#include "core/config_statuses.h"
#include "metadata/frm_metadata.h"
#include "metadata/keywords.h"
#include "metadata/metadata_panel.h"
#include "metadata/metadata_services.h"
#include "metadata/publication_choice.h"
#include "metadata/taxonomy.h"
#include "metadata_fixture.h"
#include "platform/ini/ini_file.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/xml/xml_document.h"
#include "story/story_save.h"
#include "support/test_support.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/list_item_data.h"
#include "platform/widgets/tree_nodes.h"
#include "platform/widgets/up_down.h"
#include "settings/preferences.h"

namespace qb {
namespace {

// An empty subclass that gives these tests their own suite name over the metadata fixture.
class MetadataPanel : public test::MetadataWindowTest {};

TEST_F(MetadataPanel, AColdStoryHasNoPublicationDateOrNumber) {
    frmQuillbox& w = *window;
    w.txtPublicationDate->setText(QStringLiteral("3/5/2030"));
    w.txtPublicationNumber->setText(QStringLiteral("12"));
    // Cleared first, so the later expectation shows that the click itself marked the story
    // modified.
    gStoryModified = false;
    w.chkColdStory->click();
    EXPECT_TRUE(w.txtPublicationDate->text().isEmpty());
    EXPECT_TRUE(w.txtPublicationNumber->text().isEmpty());
    EXPECT_FALSE(w.txtPublicationDate->isEnabled());
    EXPECT_FALSE(w.udNumber->isEnabled());
    EXPECT_FALSE(w.cmdDate->isEnabled());
    EXPECT_TRUE(gStoryModified);

    // Unchecking enables the fields again but does not bring back the cleared values.
    w.chkColdStory->click();
    EXPECT_TRUE(w.txtPublicationDate->isEnabled());
    EXPECT_TRUE(w.txtPublicationNumber->isEnabled());
    EXPECT_TRUE(w.txtPublicationNumber->text().isEmpty());  // nothing comes back
}

TEST_F(MetadataPanel, AColdStoryLeavesADateConfiguredInvisibleAlone) {
    frmQuillbox& w = *window;
    // A date label tagged "invisible" keeps the cold story from clearing or disabling the date,
    // while the number is still cleared.
    SetTag(w.lblPublicationDate, QStringLiteral("invisible"));
    w.txtPublicationDate->setText(QStringLiteral("3/5/2030"));
    w.txtPublicationNumber->setText(QStringLiteral("12"));
    w.chkColdStory->click();
    EXPECT_EQ(w.txtPublicationDate->text(), QStringLiteral("3/5/2030"));
    EXPECT_TRUE(w.txtPublicationDate->isEnabled());
    EXPECT_TRUE(w.txtPublicationNumber->text().isEmpty());
}

TEST_F(MetadataPanel, TheSignatureKindButtonsSwitchTheSignature) {
    frmQuillbox& w = *window;
    gAuthor = QStringLiteral("Jane Doe");
    gInitials = QStringLiteral("JD");
    // Kind 1 fills in the initials and kind 0 the author's name; choosing one turns the other off.
    w.cmdSignature[1]->click();
    EXPECT_TRUE(SignatureKindOn(1));
    EXPECT_EQ(w.txtSignature->text(), QStringLiteral("JD"));
    EXPECT_TRUE(w.txtSignature->isEnabled());

    w.cmdSignature[0]->click();
    EXPECT_TRUE(SignatureKindOn(0));
    EXPECT_FALSE(SignatureKindOn(1));
    EXPECT_EQ(w.txtSignature->text(), QStringLiteral("Jane Doe"));

    // Clicking the kind that is already on turns it off, empties the signature and disables the
    // box.
    w.cmdSignature[0]->click();
    EXPECT_FALSE(SignatureKindOn(0));
    EXPECT_TRUE(w.txtSignature->text().isEmpty());
    EXPECT_FALSE(w.txtSignature->isEnabled());

    w.txtSignature->setReadOnly(true);  // a story opened read-only
    // With the signature box read-only, the click changes neither the kind nor the text.
    w.cmdSignature[1]->click();
    EXPECT_FALSE(SignatureKindOn(1));
    EXPECT_TRUE(w.txtSignature->text().isEmpty());
}

TEST_F(MetadataPanel, KeepMetadataIsWrittenAtOnce) {
    window->chkKeepMetadata->click();
    EXPECT_TRUE(gKeepMetadata);
    // value_or(QString()) turns a missing key into an empty string, so a value not written yet
    // fails the comparison instead of throwing.
    EXPECT_EQ(IniFile(gIniPath).Read(QStringLiteral("Preferences"), QStringLiteral("KeepMetadata")).value_or(QString()),
              QStringLiteral("1"));
}

TEST_F(MetadataPanel, TheDialogShowsTheFieldsOfTheClassificationKindAndWritesBackOnOK) {
    frmQuillbox& w = *window;
    w.txtPublication->setText(QStringLiteral("Daily"));
    w.txtSectionLocal->setText(QStringLiteral("North"));
    w.txtCodeLocal1->setEnabled(false);
    // With a local classification, the dialog shows the local fields and hides the general ones.
    // In the boxes array, 0 is the publication, 2 the general section, 4 the local section and 6
    // the first local code, which is read-only because the panel field is disabled.
    gClassificationIsGeneral = false;
    gStoryModified = false;
    {
        // Each dialog lives in its own block, so it is destroyed before the panel is checked.
        frmMetadata dialog;
        EXPECT_EQ(dialog.windowTitle(), w.lblSectionGeneral->text() + QStringLiteral("..."));
        EXPECT_EQ(dialog.boxes[0]->text(), QStringLiteral("Daily"));
        EXPECT_EQ(dialog.labels[4]->text(), w.lblSectionLocal->text());
        EXPECT_TRUE(dialog.boxes[2]->isHidden());  // general section
        EXPECT_FALSE(dialog.boxes[4]->isHidden());
        EXPECT_TRUE(dialog.boxes[6]->isReadOnly());
        dialog.boxes[4]->setText(QStringLiteral("South"));
        // Cancel throws the edit away: the panel keeps "North" and the story stays unmodified.
        dialog.cmdCancel_Click();
    }
    EXPECT_EQ(w.txtSectionLocal->text(), QStringLiteral("North"));
    EXPECT_FALSE(gStoryModified);
    {
        frmMetadata dialog;
        // OK with nothing changed must not mark the story modified.
        dialog.cmdOK_Click();  // nothing changed
    }
    EXPECT_FALSE(gStoryModified);
    {
        frmMetadata dialog;
        dialog.boxes[4]->setText(QStringLiteral("South"));
        dialog.cmdOK_Click();
    }
    EXPECT_EQ(w.txtSectionLocal->text(), QStringLiteral("South"));
    EXPECT_TRUE(gStoryModified);
}

// Every field set through the panel, then read where the story file takes it from.
TEST_F(MetadataPanel, AStoryWithEveryFieldSetHoldsItWhereTheStoryFileTakesIt) {
    frmQuillbox& w = *window;
    gAuthor = QStringLiteral("Jane Doe");
    gInitials = QStringLiteral("JD");

    // Harbour sits in the Local classification "City", so the general section fields stay empty
    // and the codes 12 and AB come from that subsection. The click handler is then called
    // directly.
    w.treePublications->setCurrentItem(
        w.treePublications->findItems(QStringLiteral("Harbour"), Qt::MatchExactly | Qt::MatchRecursive).value(0));
    treePublications_Click();
    w.txtPublicationDate->setText(QStringLiteral("3/5/2030"));
    w.txtPublicationNumber->setText(QStringLiteral("42"));
    w.txtEventDate->setText(QStringLiteral("3/4/2030"));
    // Moving to index 2 first makes the choice of "Full" at index 0 a real change from another
    // form.
    w.lstStoryTypes->setCurrentIndex(2);
    w.lstStoryTypes->setCurrentIndex(0);
    w.lstStatus->setCurrentIndex(1);
    w.lstGenre->setCurrentIndex(1);
    w.cmdSignature[1]->click();

    // K1 is the second category node, "Places". AddKeyword adds a keyword under it, and the label
    // edit names it; cancel is passed by reference and left false.
    w.treeKeywords->setCurrentItem(FindNode(w.treeKeywords, QStringLiteral("K1")));
    AddKeyword();
    bool cancel = false;
    treeKeywords_AfterLabelEdit(cancel, QStringLiteral("Harbour"));
    // After Elections is checked, the taxonomy click handler copies the checked topics into
    // lstTaxonomy.
    w.treeTaxonomy->findItems(QStringLiteral("Elections"), Qt::MatchExactly | Qt::MatchRecursive)
        .value(0)
        ->setCheckState(0, Qt::Checked);
    treeTaxonomy_Click();

    const QStringList fields{w.txtPublication->text(),     w.txtClassification->text(), w.txtSectionGeneral->text(),
                             w.txtSubSectionGeneral->text(), w.txtSectionLocal->text(), w.txtSubSectionLocal->text(),
                             w.txtCodeLocal1->text(),      w.txtCodeLocal2->text()};
    EXPECT_EQ(fields, (QStringList{"Daily", "City", "", "", "North", "Harbour", "12", "AB"}));
    EXPECT_FALSE(gClassificationIsGeneral);
    EXPECT_FALSE(w.chkColdStory->isChecked());
    EXPECT_EQ(w.txtPublicationDate->text(), QStringLiteral("3/5/2030"));
    EXPECT_EQ(w.txtPublicationNumber->text(), QStringLiteral("42"));
    EXPECT_EQ(w.txtEventDate->text(), QStringLiteral("3/4/2030"));

    EXPECT_EQ(w.lstStoryTypes->currentText(), QStringLiteral("Full"));
    EXPECT_FALSE(Tag(w.lstStoryTypes).contains(QStringLiteral("invisible")));
    EXPECT_EQ(gStatusFormalNames.value(w.lstStatus->currentIndex()), QStringLiteral("Held"));
    EXPECT_EQ(gGenreFormalNames.value(w.lstGenre->currentIndex()), QStringLiteral("Opinion"));
    EXPECT_TRUE(gStatusVisible);
    EXPECT_TRUE(gGenreVisible);

    EXPECT_EQ(w.txtSignature->text(), QStringLiteral("JD"));
    EXPECT_TRUE(SignatureKindOn(1));  // written with Type "I"

    EXPECT_TRUE(gTaxonomyVisible);
    ASSERT_EQ(w.lstTaxonomy->count(), 1);
    EXPECT_EQ(w.lstTaxonomy->item(0)->text(), QStringLiteral("Elections"));
    EXPECT_TRUE(gKeywordsVisible);
    const QTreeWidgetItem* places = FindNode(w.treeKeywords, QStringLiteral("K1"));
    ASSERT_EQ(places->childCount(), 1);
    EXPECT_EQ(places->child(0)->text(0), QStringLiteral("Harbour"));
    // The new keyword node carries the tag "1".
    EXPECT_EQ(NodeTag(places->child(0)), QStringLiteral("1"));
    EXPECT_TRUE(gStoryModified);

    // Saved, the file holds every field where the story file format puts it.
    test::ScratchDir folder;
    // The story is written into a scratch folder, so the test leaves no file behind.
    gStoryFolder = folder.Path();
    gStoryFileName = QStringLiteral("Story.xml");
    // Text is put into the body text box before the save.
    w.TextBox[6]->SetText(QStringLiteral("Text."));
    bool automatic = true;  // no image yet: a manual save would stop at the type's minimum
    WriteStoryXML(automatic);
    XmlDocument story;
    // If the file fails to parse, the parser's reason is printed with the failure.
    ASSERT_TRUE(story.load(folder.Path(QStringLiteral("Story.xml")))) << story.parseError().reason.toStdString();
    // Each pair is an XPath into the saved file and the text expected there. Form/@Index 0 is the
    // list position of "Full", and the topic's FormalItem is the configured FormalName of
    // Elections.
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"/Story/Metadata/Publication", "Daily"},
        {"/Story/Metadata/Classification", "City"},
        {"/Story/Metadata/SectionLocal", "North"},
        {"/Story/Metadata/SubSectionLocal", "Harbour"},
        {"/Story/Metadata/CodeLocal1", "12"},
        {"/Story/Metadata/CodeLocal2", "AB"},
        {"/Story/Metadata/PublicationDate", "3/5/2030"},
        {"/Story/Metadata/PublicationNumber", "42"},
        {"/Story/Metadata/EventDate", "3/4/2030"},
        {"/Story/Metadata/Form", "Full"},
        {"/Story/Metadata/Form/@Index", "0"},
        {"/Story/Metadata/Status/@FormalItem", "Held"},
        {"/Story/Metadata/Genre/@FormalItem", "Opinion"},
        {"/Story/Metadata/Taxonomy/Topic", "Elections"},
        {"/Story/Metadata/Taxonomy/Topic/@FormalItem", "11002000"},
        {"/Story/Metadata/Keywords/Keyword", "Harbour"},
        {"/Story/Metadata/Keywords/Keyword/@CategoryIndex", "2"},  // category K1 is configured as 2
        {"/Story/Body/Signature", "JD"},
        {"/Story/Body/Signature/@Type", "I"},
    };
    for (const auto& [path, value] : expected)
        EXPECT_EQ(story.selectSingleNode(QString::fromLatin1(path)).text(), QString::fromUtf8(value)) << path;
}

}  // namespace
}  // namespace qb
