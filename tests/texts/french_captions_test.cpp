/*
 * Loads a French newsroom configuration file on the main window, as at start-up, and checks the
 * captions it leaves. These cover the title, the visible menu bar menus, menu items, toolbar
 * tooltips, tabs, labels, tree roots, and the texts and character sets kept in globals. Two more
 * tests parse other files on the same window, first the demonstration configuration and then a
 * minimal one. They check which captions follow the new file and which stay from the French load.
 */
#include "texts_test_fixture.h"

#include <QLabel>
#include <QMenuBar>
#include <QTreeWidget>

#include "platform/widgets/tree_nodes.h"
#include "support/test_support.h"

namespace qb {
namespace {

// A French newsroom's configuration loaded on the main window, as at start-up.
class FrenchCaptions : public test::TextsTest {
protected:
    // The path is set before ParseConfiguration runs. A failed parse stops the test in SetUp and
    // prints the reader's last error.
    void SetUp() override {
        TextsTest::SetUp();
        gConfigurationPath = test::FixturePath(QStringLiteral("config/french_interface.xml"));
        MakeWindow();
        ASSERT_TRUE(ParseConfiguration()) << LastConfigurationError().toStdString();
    }

    // Menus hidden by the configuration are left out, so the list holds exactly the menus a user
    // sees, in menu bar order.
    QStringList MenuBarCaptions() const {
        QStringList captions;
        for (const QAction* menu : window->menuBar()->actions())
            if (menu->isVisible()) captions << menu->text();
        return captions;
    }
};

TEST_F(FrenchCaptions, TheWindowShowsTheFrenchCaptions) {
    // The title joins the program name, the version from gAppVersion and the configured new-story
    // caption, as shown.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillbox ") + gAppVersion + QStringLiteral(" - Nouvel article"));
    EXPECT_EQ(MenuBarCaptions(), (QStringList{QStringLiteral("Fichier"), QStringLiteral("Édition"), QStringLiteral("Affichage"),
                                              QStringLiteral("Insertion"), QStringLiteral("Format"), QStringLiteral("Rechercher"),
                                              QStringLiteral("Outils"), QStringLiteral("Aide")}));  // no news service, no menu
    EXPECT_EQ(window->mnuFileSaveAs->text(), QStringLiteral("Enregistrer sous..."));
    // The configuration entry gets the configuration's language appended in parentheses.
    EXPECT_EQ(window->mnuConfiguration->text(), QStringLiteral("Configuration (Français)"));
    EXPECT_EQ(window->mnuPopupCopy->text(), QStringLiteral("Copier"));
    EXPECT_EQ(window->mnuPopupImageModify->text(), QStringLiteral("Modifier"));
    EXPECT_EQ(window->mnuFormatInter[1]->text(), QStringLiteral("Intertitre 2"));
    // The French file hides the third inter-title, tracking and the applications submenu, so these
    // stay hidden after parsing.
    EXPECT_FALSE(window->mnuFormatInter[2]->isVisible());
    EXPECT_FALSE(window->mnuToolsTracking->isVisible());
    EXPECT_FALSE(window->mnuToolsApplications->menuAction()->isVisible());

    // Toolbar buttons are looked up by key, and each carries its French text as its tooltip.
    EXPECT_EQ(window->ToolbarFile->Button(QStringLiteral("Save"))->toolTip(), QStringLiteral("Enregistrer"));
    EXPECT_EQ(window->ToolbarEdition->Button(QStringLiteral("Bold"))->toolTip(), QStringLiteral("Gras"));
    EXPECT_EQ(window->ToolbarEdition->Button(QStringLiteral("Search"))->toolTip(), QStringLiteral("Rechercher et remplacer"));
    EXPECT_EQ(window->ToolbarTools->Button(QStringLiteral("SendFTP"))->toolTip(), QStringLiteral("Envoyer les articles (FTP)"));
    EXPECT_EQ(window->ToolbarFile->Button(QStringLiteral("Preferences"))->toolTip(), QStringLiteral("Préférences..."));

    // All four tabs are checked in order; tab 3 shows the short caption Infos, not the full
    // metadata caption.
    const QStringList tabs = {window->SSTabDisplay->tabText(0), window->SSTabDisplay->tabText(1),
                              window->SSTabDisplay->tabText(2), window->SSTabDisplay->tabText(3)};
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("Photos"), QStringLiteral("Zoom"), QStringLiteral("Article"), QStringLiteral("Infos")}));
    EXPECT_EQ(window->FrameMetadata->windowTitle(), QStringLiteral("Métadonnées"));
    EXPECT_EQ(window->lblImageCaption->text(), QStringLiteral("Légende"));
    EXPECT_EQ(window->lblImageCredit->text(), QStringLiteral("Crédit"));
    EXPECT_EQ(window->lblMetadataLocked->text(), QStringLiteral("Verrouiller les métadonnées"));
    EXPECT_EQ(FindNode(window->treeImages, QStringLiteral("I"))->text(0), QStringLiteral("Photos [0]"));
    EXPECT_EQ(FindNode(window->treeOtherFiles, QStringLiteral("F"))->text(0), QStringLiteral("Fichiers joints [0]"));

    EXPECT_EQ(gCharacterSetNames, (QStringList{QStringLiteral("Français"), QStringLiteral("Ponctuation et signes")}));
    // Only the end of the first set is checked. Its last characters, including ones outside
    // Latin-1, must come through as configured.
    EXPECT_TRUE(gCharacterSets.value(0).endsWith(QStringLiteral("œŒ«»€")));
    EXPECT_EQ(gMsgAskSave, QStringLiteral("Enregistrer l’article en cours"));
    EXPECT_EQ(gMsgOpenStory, QStringLiteral("Ouvrir un article"));
    EXPECT_EQ(gMsgUnknownStory, QStringLiteral("Unknown story"));  // not configured: the default
    // The French file also switches on the default author credit for images.
    EXPECT_TRUE(gImageCreditAuthorByDefault);
}

TEST_F(FrenchCaptions, TheDemonstrationConfigurationIsFrenchToo) {
    // The demonstration file is parsed on the window that SetUp built from the French file.
    gConfigurationPath = test::DemoFolder() + QStringLiteral("/Quillbox.xml");
    ASSERT_TRUE(ParseConfiguration()) << LastConfigurationError().toStdString();
    EXPECT_EQ(window->mnuEdition->menuAction()->text(), QStringLiteral("Édition"));
    EXPECT_EQ(window->mnuInsertTime->text(), QStringLiteral("Insérer l’heure"));
    EXPECT_EQ(window->SSTabDisplay->tabText(3), QStringLiteral("Infos"));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - Nouvel article")));
}

TEST_F(FrenchCaptions, AReloadWithoutTextsKeepsTheCaptionsAndTheMessages) {
    // The minimal file carries no texts. The French menu captions, title, configuration language
    // and image tree root stay as the French load left them.
    gConfigurationPath = test::FixturePath(QStringLiteral("config/minimal.xml"));
    ASSERT_TRUE(ParseConfiguration());
    EXPECT_EQ(window->mnuFile->menuAction()->text(), QStringLiteral("Fichier"));
    EXPECT_EQ(window->SSTabDisplay->tabText(3), QStringLiteral("Métadonnées"));  // no Short: the item's caption
    // The images menu item shows its default caption after this reload, while the images tree root
    // keeps Photos.
    EXPECT_EQ(window->mnuDisplayImages->text(), QStringLiteral("Display Images"));
    EXPECT_EQ(FindNode(window->treeImages, QStringLiteral("I"))->text(0), QStringLiteral("Photos [0]"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillbox ") + gAppVersion + QStringLiteral(" - Nouvel article"));
    EXPECT_EQ(window->mnuConfiguration->text(), QStringLiteral("Configuration (Français)"));
}

}  // namespace
}  // namespace qb
