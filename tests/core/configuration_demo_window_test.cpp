// The demonstration newsroom (demo/Quillbox.xml) on the main window: its trees and lists show
// what the configuration holds.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

#include "config_window_fixture.h"
#include "core/config_forms.h"
#include "core/config_keywords.h"
#include "core/config_metadata_fields.h"
#include "core/config_publications.h"
#include "news/frm_news.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/tree_nodes.h"
#include "support/test_support.h"

namespace qb {
namespace {

class DemoConfigurationOnTheWindow : public test::ConfigurationWindowTest {
protected:
    bool LoadDemo() {
        gConfigurationPath = test::DemoFolder() + QStringLiteral("/Quillbox.xml");
        return ParseConfiguration();
    }
    static int NodeCount(const QTreeWidget* tree) {
        int count = 0;
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) ++count;
        return count;
    }
};

TEST_F(DemoConfigurationOnTheWindow, FillsTheTreesAndLists) {
    ASSERT_TRUE(LoadDemo()) << LastConfigurationError().toStdString();
    frmQuillbox& w = *window;

    // Two publications; the serial section, not preferred, is left out with its sub-section.
    ASSERT_EQ(w.treePublications->topLevelItemCount(), 2);
    EXPECT_EQ(w.treePublications->topLevelItem(0)->text(0), QStringLiteral("Le Courrier du Quai"));
    EXPECT_EQ(NodeTag(FindNode(w.treePublications, QStringLiteral("C2"))), QStringLiteral("CL"));
    EXPECT_GT(NodeCount(w.treePublications), 30);
    EXPECT_TRUE(w.mnuDisplayMetadataPreferred->isVisible());
    EXPECT_TRUE(gClassificationIsGeneral);

    // The taxonomy root, its branches and their topics; four shown keyword categories.
    EXPECT_EQ(FindNode(w.treeTaxonomy, QStringLiteral("T0"))->text(0), QStringLiteral("Th\u00e9saurus"));
    EXPECT_EQ(FindNode(w.treeTaxonomy, QStringLiteral("T0/1/0"))->text(0), QStringLiteral("P\u00eache et port"));
    EXPECT_EQ(NodeCount(w.treeTaxonomy), 20);
    EXPECT_TRUE(gTaxonomyVisible);
    EXPECT_EQ(FindNode(w.treeKeywords, QStringLiteral("K"))->childCount(), 4);
    EXPECT_TRUE(gKeywordsVisible);

    // Story types with the first one chosen; default status and genre.
    EXPECT_EQ(w.lstStoryTypes->count(), 3);
    EXPECT_EQ(w.lstStoryTypes->currentText(), QStringLiteral("Article"));
    EXPECT_EQ(lstNumberOfChars[6].size(), 3);
    EXPECT_EQ(w.lstStatus->currentText(), QStringLiteral("Publiable"));
    EXPECT_EQ(w.lstGenre->currentText(), QStringLiteral("Actualit\u00e9"));

    // The parts the newsroom does not use are barred; the others carry their names.
    EXPECT_EQ(Tag(w.TextBox[2]), QStringLiteral("invisible"));
    EXPECT_EQ(Tag(w.TextBox[4]), QStringLiteral("invisible"));
    EXPECT_EQ(w.lblTextBox[6]->text(), QStringLiteral("Texte"));
    EXPECT_EQ(w.lblAuthor->text(), QStringLiteral("Auteur"));
    EXPECT_EQ(gAuthor, QStringLiteral("lorlane"));  // the login of the workflow
    EXPECT_EQ(w.treeNotes->topLevelItem(0)->text(0), QStringLiteral("Notes [0]"));
}

// The list's and the item pane's right-click menus speak the newsroom's language: the texts of
// the window's own commands, and the main window's print entry.
TEST_F(DemoConfigurationOnTheWindow, TheNewsWindowsPopupMenusTakeTheConfiguredTexts) {
    ASSERT_TRUE(LoadDemo()) << LastConfigurationError().toStdString();
    frmNews news;
    news.setAttribute(Qt::WA_DeleteOnClose, false);
    const struct {
        const QAction* entry;
        const char* text;
    } entries[] = {
        {news.mnuCopyAllListView, "Tout copier"},       {news.mnuSortSelectedNews, "Trier"},
        {news.mnuPrintListView, "Imprimer"},            {news.mnuCopySelection, "Copier la s\u00e9lection"},
        {news.mnuCopyAll, "Tout copier"},               {news.mnuPrint, "Imprimer"},
    };
    for (const auto& e : entries)
        EXPECT_EQ(e.entry->text(), QString::fromUtf8(e.text)) << e.entry->objectName().toStdString();
}

}  // namespace
}  // namespace qb
