/*
 * Checks how reading an Interface section sets captions, visibility switches and text globals,
 * mostly on a real main window and once without one. Each test calls ReadInterface with the
 * section's elements and, as a second argument, attributes for the section itself. Read is used
 * instead for a configuration without the section. Tests then inspect the window through the
 * fixture's Caption and Visible keys, or the globals directly. Several tests read twice to show
 * what a later load keeps from an earlier one and what it works out anew.
 */
#include "texts_test_fixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QLabel>
#include <QTreeWidget>

#include "core/config_transmission.h"
#include "platform/screen/twips.h"
#include "platform/widgets/tree_nodes.h"

namespace qb {
namespace {

using test::TextsTest;

// The Interface section on the main window.
class InterfaceOnTheWindow : public TextsTest {
protected:
    void SetUp() override {
        TextsTest::SetUp();
        MakeWindow();
    }
    QTreeWidgetItem* Root(QTreeWidget* tree, const char* key) const {
        return FindNode(tree, QString::fromLatin1(key));
    }
};

TEST_F(InterfaceOnTheWindow, WithoutTheSectionEverythingTakesWhatASilentConfigurationGives) {
    // An empty configuration has no Interface section at all, unlike ReadInterface with an empty
    // string.
    Read(QString());
    EXPECT_TRUE(mMultipleInstances);
    EXPECT_TRUE(gMetadataVisible && gTextZoomVisible && gImagesVisible && gOtherFilesVisible);
    EXPECT_TRUE(gEditionMultipleClipboardVisible && gDisplayLogsVisible);
    // Keys name a menu item, a toolbar button as toolbar/button, or an array element or tab as
    // name(index).
    EXPECT_EQ(Caption("mnuFileOpen"), QStringLiteral("Open"));
    EXPECT_EQ(Caption("ToolbarFile/Open"), QStringLiteral("Open"));
    EXPECT_EQ(Caption("ToolbarTools/SendFTP"), QStringLiteral("Send stories"));
    EXPECT_EQ(gTxtEditionMultipleClipboard, QStringLiteral("Multiple clipboard"));
    EXPECT_EQ(Caption("mnuPopupCopyToMultipleClipboard"), QStringLiteral("Copy to multiple clipboard"));
    EXPECT_EQ(Caption("mnuPopupNoteSorted"), QStringLiteral("Sorted texts"));
    EXPECT_TRUE(gEditionMultipleClipboardFile.isEmpty() && gDisplayImagesManagingImagesTool.isEmpty());
    // The tabs take the menu items' captions, the images item the default in place of "Photos".
    EXPECT_EQ(Caption("SSTabDisplay(3)"), QStringLiteral("Metadata"));
    EXPECT_EQ(Caption("SSTabDisplay(2)"), QStringLiteral("Story"));
    EXPECT_EQ(Caption("SSTabDisplay(1)"), QStringLiteral("Text zoom"));
    EXPECT_EQ(Caption("SSTabDisplay(0)"), QStringLiteral("Display Images"));
    EXPECT_EQ(Caption("mnuDisplayImages"), QStringLiteral("Display Images"));
    EXPECT_EQ(Caption("FrameImages"), QStringLiteral("Display Images"));
    // The roots show their caption and a count. The other-files caption is empty, so only a space
    // and the count remain.
    EXPECT_EQ(Root(window->treeImages, "I")->text(0), QStringLiteral("Display Images [0]"));
    EXPECT_EQ(Root(window->treeOtherFiles, "F")->text(0), QStringLiteral(" [0]"));
    EXPECT_TRUE(Visible("mnuDisplayLogs"));
    // The logs item is visible but disabled, and so is its toolbar button.
    EXPECT_FALSE(window->mnuDisplayLogs->isEnabled());
    EXPECT_FALSE(window->ToolbarTools->Button(QStringLiteral("Logs"))->isEnabled());
    // Off unless the configuration switches them on.
    EXPECT_FALSE(gToolsSynonymsVisible);
    EXPECT_FALSE(Visible("mnuToolsSynonyms"));
    EXPECT_FALSE(gToolsInternetVisible[0] || gToolsInternetVisible[1] || gToolsInternetVisible[2]);
    // The first application item is shown with a numbered default caption even without any
    // ToolsApplication element.
    EXPECT_TRUE(Visible("mnuToolsApplication(0)"));
    EXPECT_EQ(Caption("mnuToolsApplication(0)"), QStringLiteral("Application 1"));
    EXPECT_FALSE(Visible("mnuInsertCharacters"));  // no character set
    EXPECT_EQ(gTxtTipOfTheDay, QStringLiteral("Tip of the Day"));
}

TEST_F(InterfaceOnTheWindow, ViewSwitchesHideOnlyForTheExactWordAndTheStoryButtonGoesWithAllThree) {
    // Capitalised False does not hide; a view switch hides only for the exact lowercase word.
    ReadInterface(QString(), QStringLiteral("MetadataVisible=\"False\""));
    EXPECT_TRUE(gMetadataVisible);
    EXPECT_TRUE(Visible("mnuDisplayMetadata"));

    ReadInterface(QString(), QStringLiteral("MetadataVisible=\"false\" TextZoomVisible=\"false\""));
    EXPECT_FALSE(Visible("SSTabDisplay(3)"));
    EXPECT_FALSE(Visible("ToolbarTools/Informations"));
    // The story button stays while the images view is still on; it hides only when all three views
    // are off.
    EXPECT_TRUE(Visible("ToolbarTools/Story"));

    ReadInterface(QString(), QStringLiteral("MetadataVisible=\"false\" TextZoomVisible=\"false\" ImagesVisible=\"false\""));
    EXPECT_FALSE(Visible("ToolbarTools/Story"));
    EXPECT_FALSE(Visible("mnuDisplayImages"));
    EXPECT_FALSE(Visible("SSTabDisplay(0)"));

    // Shown again, the menu items and tabs come back; the buttons wait for the layout.
    ReadInterface(QString());
    EXPECT_TRUE(Visible("mnuDisplayMetadata") && Visible("SSTabDisplay(3)") && Visible("SSTabDisplay(0)"));
    EXPECT_FALSE(Visible("ToolbarTools/Informations"));
}

TEST_F(InterfaceOnTheWindow, AnEmptyTextKeepsTheCaptionAndABlankReplacesIt) {
    // An empty element leaves the caption as it was, while a single space replaces it on both the
    // menu item and the toolbar button.
    ReadInterface(QStringLiteral("<FileOpen></FileOpen>"));
    EXPECT_EQ(Caption("mnuFileOpen"), QStringLiteral("Open"));
    EXPECT_EQ(Caption("ToolbarFile/Open"), QStringLiteral("Open"));
    ReadInterface(QStringLiteral("<FileOpen> </FileOpen>"));
    EXPECT_EQ(Caption("mnuFileOpen"), QStringLiteral(" "));
    EXPECT_EQ(Caption("ToolbarFile/Open"), QStringLiteral(" "));
}

TEST_F(InterfaceOnTheWindow, ALaterLoadKeepsEarlierCaptionsAndTreeRoots) {
    // The second load does not name FileNew, so Nouveau stays. Its DisplayImages text does not
    // change the image root either.
    ReadInterface(QStringLiteral("<FileNew>Nouveau</FileNew><DisplayImages>Photos</DisplayImages>"));
    ReadInterface(QStringLiteral("<DisplayImages>Images</DisplayImages><OtherFiles>Fichiers</OtherFiles>"));
    EXPECT_EQ(Caption("mnuFileNew"), QStringLiteral("Nouveau"));
    // Each tree still has exactly one root after two loads, so roots are not added again.
    EXPECT_EQ(window->treeImages->topLevelItemCount(), 1);
    EXPECT_EQ(window->treeOtherFiles->topLevelItemCount(), 1);
    EXPECT_EQ(Root(window->treeImages, "I")->text(0), QStringLiteral("Photos [0]"));
    EXPECT_EQ(Root(window->treeOtherFiles, "F")->text(0), QStringLiteral(" [0]"));
    // The images root keeps tag 0 and stays expanded.
    EXPECT_EQ(NodeTag(Root(window->treeImages, "I")), QStringLiteral("0"));
    EXPECT_TRUE(Root(window->treeImages, "I")->isExpanded());
}

TEST_F(InterfaceOnTheWindow, TheUndoSeparatorGoesOnlyWithBothItems) {
    // With only undo hidden, the separator stays for redo; it goes only once both are hidden.
    ReadInterface(QStringLiteral("<EditionUndo Visible=\"false\"/>"));
    EXPECT_FALSE(Visible("mnuEditionUndo") || Visible("ToolbarEdition/Undo"));
    EXPECT_TRUE(Visible("mnuEditionSep1"));
    ReadInterface(QStringLiteral("<EditionUndo Visible=\"false\"/><EditionRedo Visible=\"false\"/>"));
    EXPECT_FALSE(Visible("mnuEditionSep1"));
}

TEST_F(InterfaceOnTheWindow, ShortTextsCaptionTheTabsOnly) {
    // Short captions only the tab. The menu item, frame, toolbar button and command button all
    // take the full text.
    ReadInterface(QStringLiteral("<DisplayMetadata Short=\"Infos\">Métadonnées</DisplayMetadata>"
                                 "<DisplayStory>Article</DisplayStory>"));
    EXPECT_EQ(Caption("mnuDisplayMetadata"), QStringLiteral("Métadonnées"));
    EXPECT_EQ(Caption("FrameMetadata"), QStringLiteral("Métadonnées"));
    EXPECT_EQ(Caption("ToolbarTools/Informations"), QStringLiteral("Métadonnées"));
    EXPECT_EQ(Caption("cmdMetadata"), QStringLiteral("Métadonnées"));
    EXPECT_EQ(Caption("SSTabDisplay(3)"), QStringLiteral("Infos"));
    // Without Short, the story tab takes the element's text.
    EXPECT_EQ(Caption("SSTabDisplay(2)"), QStringLiteral("Article"));
}

TEST_F(InterfaceOnTheWindow, MultipleClipboardSwitchOnlyHidesAndItsAttributesStandAlone) {
    // Visible false hides both the menu item and the popup copy item, yet the element's text still
    // captions the menu item.
    ReadInterface(QStringLiteral("<EditionMultipleClipboard Visible=\"false\">Presse-papiers</EditionMultipleClipboard>"));
    EXPECT_FALSE(gEditionMultipleClipboardVisible);
    EXPECT_FALSE(Visible("mnuEditionMultipleClipboard") || Visible("mnuPopupCopyToMultipleClipboard"));
    EXPECT_TRUE(gEditionMultipleClipboardFile.isEmpty());
    // No ToolTipText was given, so the tooltip text keeps its default.
    EXPECT_EQ(gTxtEditionMultipleClipboardToolTipText, QStringLiteral("Drag and drop to and from multiple clipboard."));
    EXPECT_EQ(Caption("mnuEditionMultipleClipboard"), QStringLiteral("Presse-papiers"));

    // Visible true sets the global switch but does not show the item again. An element without
    // text resets the caption to its default.
    ReadInterface(QStringLiteral("<EditionMultipleClipboard Visible=\"true\" File=\"clip.xml\"/>"));
    EXPECT_TRUE(gEditionMultipleClipboardVisible);
    EXPECT_FALSE(Visible("mnuEditionMultipleClipboard"));  // only ever hidden here
    EXPECT_EQ(gEditionMultipleClipboardFile, QStringLiteral("clip.xml"));
    EXPECT_EQ(Caption("mnuEditionMultipleClipboard"), QStringLiteral("Multiple clipboard"));
}

TEST_F(InterfaceOnTheWindow, LockMetadataHiddenUnlocksTheMetadataAndItsTextIsNoSwitch) {
    gLockMetadata = true;
    // The element's text is not read as a switch. The lock stays on, and the label simply shows
    // the word false.
    ReadInterface(QStringLiteral("<DisplayLockMetadata>false</DisplayLockMetadata>"));
    EXPECT_TRUE(Visible("mnuDisplayLockMetadata"));
    EXPECT_TRUE(gLockMetadata);
    EXPECT_EQ(Caption("lblMetadataLocked"), QStringLiteral("false"));
    // Hiding the item also clears the lock on the metadata.
    ReadInterface(QStringLiteral("<DisplayLockMetadata Visible=\"false\"/>"));
    EXPECT_FALSE(gLockMetadata);
    EXPECT_FALSE(Visible("mnuDisplayLockMetadata"));
}

TEST_F(InterfaceOnTheWindow, CharacterSetsTakeTheirThreeEscapesAndStayWhenALaterLoadHasNone) {
    // Only the escapes \oe, \Oe and \euro are recognised, so a\oeb\Oe\euro becomes aœbŒ€.
    // Differently cased escapes and a trailing backslash stay literal. An element without Set or
    // text adds an empty name and an empty set.
    ReadInterface(QStringLiteral("<InsertSetOfCharacters Set=\"a\\oeb\\Oe\\euro\">Un</InsertSetOfCharacters>"
                                 "<InsertSetOfCharacters Set=\"\\OE\\Euro\\\">Deux</InsertSetOfCharacters>"
                                 "<InsertSetOfCharacters/>"));
    EXPECT_EQ(gCharacterSetNames, (QStringList{QStringLiteral("Un"), QStringLiteral("Deux"), QString()}));
    EXPECT_EQ(gCharacterSets, (QStringList{QStringLiteral("aœbŒ€"), QStringLiteral("\\OE\\Euro\\"), QString()}));
    EXPECT_TRUE(Visible("mnuInsertCharacters"));

    // A load without sets keeps the three earlier sets but hides the insert menu item.
    ReadInterface(QString());
    EXPECT_EQ(gCharacterSets.size(), 3);
    EXPECT_FALSE(Visible("mnuInsertCharacters"));
    // A load with one set replaces the whole list with that one set.
    ReadInterface(QStringLiteral("<InsertSetOfCharacters Set=\"x\">X</InsertSetOfCharacters>"));
    EXPECT_EQ(gCharacterSets, QStringList{QStringLiteral("x")});
    EXPECT_FALSE(Visible("mnuInsertCharacters"));  // the menu item keeps its earlier state
}

TEST_F(InterfaceOnTheWindow, TheFormatMenuFollowsItsItems) {
    // The four style items together decide the first separator of the Format menu and the
    // toolbar's inter-title separator.
    const QString noStyles = QStringLiteral(
        "<FormatBold Visible=\"false\"/><FormatItalic Visible=\"false\"/>"
        "<FormatUnderline Visible=\"false\"/><FormatSuperscript Visible=\"false\"/>");
    ReadInterface(noStyles);
    EXPECT_FALSE(Visible("mnuFormatSep1") || Visible("ToolbarEdition/SepInter"));
    EXPECT_TRUE(Visible("mnuFormat"));

    // With the styles and the three inter-titles all hidden, the whole Format menu and the spell
    // checker separator go too.
    ReadInterface(noStyles + QStringLiteral("<FormatInter1 Visible=\"false\"/><FormatInter2 Visible=\"false\"/>"
                                            "<FormatInter3 Visible=\"false\"/>"));
    EXPECT_FALSE(Visible("mnuFormat") || Visible("ToolbarEdition/SepSpellChecker"));

    // This load no longer hides the styles or inter-titles, so they return. Hiding questions and
    // answers hides its item, its button and the second separator.
    ReadInterface(QStringLiteral("<FormatQuestionsAnswers Visible=\"false\"/>"));
    EXPECT_TRUE(Visible("mnuFormat") && Visible("ToolbarEdition/SepSpellChecker"));
    EXPECT_FALSE(Visible("mnuFormatQA") || Visible("ToolbarEdition/QA") || Visible("mnuFormatSep2"));
    EXPECT_TRUE(Visible("mnuFormatSep1"));  // the first inter-title item is shown
    // The automatic typography item stays visible throughout.
    EXPECT_TRUE(Visible("mnuAutoTypography"));
}

TEST_F(InterfaceOnTheWindow, AutoTypographyShortFallsBackToItsText) {
    // Without Short, the short text takes the element's text.
    ReadInterface(QStringLiteral("<FormatAutoTypography>Typographie automatique</FormatAutoTypography>"));
    EXPECT_EQ(gTxtFormatAutoTypographyShort, QStringLiteral("Typographie automatique"));
    EXPECT_EQ(Caption("mnuAutoTypography"), QStringLiteral("Typographie automatique"));
    ReadInterface(QStringLiteral("<FormatAutoTypography Short=\"Typo\">Typographie</FormatAutoTypography>"));
    EXPECT_EQ(gTxtFormatAutoTypographyShort, QStringLiteral("Typo"));
}

TEST_F(InterfaceOnTheWindow, SearchAllKeepsAnEarlierTextAndSearchAndReplaceCaptionsItsButton) {
    // The second load keeps Tout for SearchAll but leaves the replace-by text empty. The button
    // takes the default search-and-replace caption.
    ReadInterface(QStringLiteral("<SearchAll>Tout</SearchAll><SearchReplaceBy>Par</SearchReplaceBy>"));
    ReadInterface(QStringLiteral("<SearchAndReplaceText/>"));
    EXPECT_EQ(gTxtSearchAll, QStringLiteral("Tout"));
    EXPECT_TRUE(gTxtSearchReplaceBy.isEmpty());
    EXPECT_EQ(Caption("ToolbarEdition/Search"), QStringLiteral("Search and replace"));
}

TEST_F(InterfaceOnTheWindow, ApplicationsFillFiveItemsAndKeepTheirStateAcrossLoads) {
    // Seven applications are given, but only the first five items are filled, each with its
    // caption and its path as data.
    QString seven;
    for (int n = 1; n <= 7; ++n)
        seven += QStringLiteral("<ToolsApplication Path=\"/usr/bin/app%1\">App %1</ToolsApplication>").arg(n);
    ReadInterface(seven);
    for (int n = 0; n < 5; ++n) {
        EXPECT_TRUE(window->mnuToolsApplication[n]->isVisible()) << n;
        EXPECT_EQ(window->mnuToolsApplication[n]->text(), QStringLiteral("App %1").arg(n + 1));
        EXPECT_EQ(window->mnuToolsApplication[n]->data().toString(), QStringLiteral("/usr/bin/app%1").arg(n + 1));
    }
    // The first element has no Path, so item 0 keeps its earlier path and only its caption
    // changes. The empty second element leaves App 2 in place, and item 3 stays visible.
    ReadInterface(QStringLiteral("<ToolsApplication>Un</ToolsApplication><ToolsApplication/>"));
    EXPECT_EQ(window->mnuToolsApplication[0]->text(), QStringLiteral("Un"));
    EXPECT_EQ(window->mnuToolsApplication[0]->data().toString(), QStringLiteral("/usr/bin/app1"));
    EXPECT_EQ(window->mnuToolsApplication[1]->text(), QStringLiteral("App 2"));
    EXPECT_TRUE(window->mnuToolsApplication[3]->isVisible());
}

TEST_F(InterfaceOnTheWindow, TheConfigurationEntryNamesTheLanguage) {
    // With a language set, the caption gets it appended in parentheses; with none, the caption is
    // the plain text.
    gConfigurationLanguage = QStringLiteral("Deutsch");
    ReadInterface(QStringLiteral("<ToolsConfiguration>Configuration</ToolsConfiguration>"));
    EXPECT_EQ(Caption("mnuConfiguration"), QStringLiteral("Configuration (Deutsch)"));
    gConfigurationLanguage.clear();
    ReadInterface(QStringLiteral("<ToolsConfiguration>Konfiguration</ToolsConfiguration>"));
    EXPECT_EQ(Caption("mnuConfiguration"), QStringLiteral("Konfiguration"));
    // Visible false hides the item and keeps its earlier caption.
    ReadInterface(QStringLiteral("<ToolsConfiguration Visible=\"false\"/>"));
    EXPECT_EQ(Caption("mnuConfiguration"), QStringLiteral("Konfiguration"));
    EXPECT_FALSE(Visible("mnuConfiguration"));
}

TEST_F(InterfaceOnTheWindow, SeparatorOfLogsAndTrackingGoesWithBoth) {
    // Logs are enabled so that the logs item can show. The second separator stays while that item
    // is visible and goes once tracking and logs are both hidden.
    gLogsEnabled = true;
    ReadInterface(QStringLiteral("<ToolsTracking Visible=\"false\"/>"));
    EXPECT_TRUE(Visible("mnuToolsSep2"));
    ReadInterface(QStringLiteral("<ToolsCheckLogs Visible=\"false\"/><ToolsTracking Visible=\"false\"/>"));
    EXPECT_FALSE(Visible("mnuToolsSep2"));
}

TEST_F(InterfaceOnTheWindow, TheLogsCommandStaysHiddenWhileTransmissionLogsAreOff) {
    // With transmission logs off, the item stays hidden even with a configured text. After logs
    // are switched on, a reload shows it.
    gLogsEnabled = false;
    ReadInterface(QStringLiteral("<ToolsCheckLogs>Journaux</ToolsCheckLogs>"));
    EXPECT_FALSE(Visible("mnuToolsCheckLogs"));
    gLogsEnabled = true;
    ReadInterface(QString());
    EXPECT_TRUE(Visible("mnuToolsCheckLogs"));
}

TEST_F(InterfaceOnTheWindow, StyleSheetEntriesAndListPopupsAreCaptioned) {
    // The style sheet file name stored in the item's data is appended to the default export
    // caption, and the item is hidden.
    window->mnuExportXSL[0]->setData(QStringLiteral("news.xsl"));
    ReadInterface(QStringLiteral("<ExportXSL/><RemoveLabel>Supprimer</RemoveLabel>"));
    EXPECT_EQ(window->mnuExportXSL[0]->text(), QStringLiteral("Export XSL transformation: news.xsl"));
    EXPECT_FALSE(window->mnuExportXSL[0]->isVisible());
    // RemoveLabel captions the keyword removal popup, while the other popups keep their defaults.
    EXPECT_EQ(Caption("mnuPopupKeywordRemove"), QStringLiteral("Supprimer"));
    EXPECT_EQ(Caption("mnuPopupImageAdd"), QStringLiteral("Add"));
    EXPECT_EQ(Caption("mnuPopupNoteModify"), QStringLiteral("Modify"));
}

TEST_F(InterfaceOnTheWindow, KeepMetadataBoxCopiesTheLabelAndItsWidth) {
    ReadInterface(QString());
    EXPECT_EQ(window->chkKeepMetadata->text(), QStringLiteral("Keep Metadata for next story"));
    ReadInterface(QStringLiteral("<PreferencesKeepMetadata Visible=\"false\">Garder</PreferencesKeepMetadata>"));
    EXPECT_TRUE(window->chkKeepMetadata->isHidden());
    EXPECT_FALSE(gPreferencesKeepMetadataVisible);
    EXPECT_EQ(window->chkKeepMetadata->text(), QStringLiteral("Garder"));
    // The check box's width is the label's preferred width plus 300 twips converted to pixels
    // horizontally.
    EXPECT_EQ(window->chkKeepMetadata->width(),
              window->lblKeepMetadata->sizeHint().width() + TwipsToPixels(300, Qt::Horizontal));
}

TEST_F(InterfaceOnTheWindow, TheTabBarSwitchOnlyHidesTheTabs) {
    // The tab bar is shown first, so hiding it is seen. A later load sets the switch back to true
    // without showing the tabs again.
    window->SSTabDisplay->show();
    ReadInterface(QStringLiteral("<PreferencesDisplayTabBar Visible=\"false\"/>"));
    EXPECT_TRUE(window->SSTabDisplay->isHidden());
    ReadInterface(QString());
    EXPECT_TRUE(gPreferencesDisplayTabBarVisible);
    EXPECT_TRUE(window->SSTabDisplay->isHidden());
}

TEST_F(InterfaceOnTheWindow, ConfiguredTextsAreShownAsPlainText) {
    // The XML entities become the tag text, which the label must show literally in plain-text
    // format.
    ReadInterface(QStringLiteral("<ImageCaption>&lt;b&gt;Légende&lt;/b&gt;</ImageCaption>"));
    EXPECT_EQ(window->lblImageCaption->textFormat(), Qt::PlainText);
    EXPECT_EQ(window->lblImageCaption->text(), QStringLiteral("<b>Légende</b>"));
}

TEST_F(InterfaceOnTheWindow, ToolbarTooltipsAreShownAsPlainText) {
    ReadInterface(QStringLiteral("<FileSave>&lt;b&gt;Enregistrer&lt;/b&gt; &amp; fermer</FileSave>"));
    // The tooltip is read from the toolbar's button widget for the Save action, which must exist.
    QWidget* button = window->ToolbarFile->widgetForAction(window->ToolbarFile->Button(QStringLiteral("Save")));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("<b>Enregistrer</b> & fermer"));
    // The window is shown so the button can display a tooltip in answer to the help event.
    window->show();
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(button, &help);
    QTextDocument shown;
    // The shown tooltip is parsed as HTML. Its plain text must still contain the tags and the
    // ampersand, so the configured text was escaped, not interpreted.
    shown.setHtml(QToolTip::text());
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("<b>Enregistrer</b> & fermer"));
    // Hides the tooltip so it does not stay up into later tests.
    QToolTip::hideText();
}

TEST_F(InterfaceOnTheWindow, TipOfTheDayFollowsTheMenuItem) {
    // A later load without the element keeps the earlier tip caption.
    ReadInterface(QStringLiteral("<TipOfTheDay>Astuce</TipOfTheDay>"));
    EXPECT_EQ(gTxtTipOfTheDay, QStringLiteral("Astuce"));
    ReadInterface(QString());
    EXPECT_EQ(gTxtTipOfTheDay, QStringLiteral("Astuce"));
}

// Without a main window the values are still read.
TEST_F(TextsTest, ValuesAreReadWithoutAMainWindow) {
    // This test uses the bare fixture with no window made. File="" gives the default synonyms
    // file, Mandatory="True" does not switch keywords on, and missing colours stay empty strings.
    ReadInterface(QStringLiteral("<ToolsSynonyms Visible=\"true\" File=\"\" Word=\"Mot\">Synonymes de ###</ToolsSynonyms>"
                                 "<ToolsInternet2 Visible=\"true\">Chercher ###</ToolsInternet2>"
                                 "<UploadTo/><IPTCKeywords Mandatory=\"True\"/>"
                                 "<TrackingMessage Enabled=\"true\">Message</TrackingMessage>"
                                 "<PreferencesInterColor1>Rouge</PreferencesInterColor1>"
                                 "<PreferencesInterColor3>Bleu</PreferencesInterColor3>"
                                 "<PreferencesSpellCheckerCordial Title=\"Cordial\">C</PreferencesSpellCheckerCordial>"),
                  QStringLiteral("MultipleInstances=\"false\" OtherFilesVisible=\"false\""));
    EXPECT_FALSE(mMultipleInstances);
    EXPECT_FALSE(gOtherFilesVisible);
    EXPECT_TRUE(gToolsSynonymsVisible);
    EXPECT_EQ(gToolsSynonymsFile, QStringLiteral("Synonyms.txt"));
    EXPECT_EQ(gTxtToolsSynonymsWord, QStringLiteral("Mot"));
    EXPECT_EQ(gTxtToolsSynonyms, QStringLiteral("Synonymes de ###"));
    EXPECT_TRUE(gToolsInternetVisible[1]);
    EXPECT_EQ(gToolsInternetCaptions[1], QStringLiteral("Chercher ###"));
    EXPECT_TRUE(gToolsInternetURLs[1].isEmpty());
    EXPECT_TRUE(gTxtUploadTo.isEmpty());
    // The empty UploadTo element leaves its text empty, while the upload control text keeps its
    // default.
    EXPECT_EQ(gTxtUploadControl, QStringLiteral("Control document"));
    EXPECT_FALSE(gIPTCKeywordsMandatory);
    EXPECT_TRUE(gTrackingMessageEnabled);
    EXPECT_EQ(gTxtPreferencesInterColor, (std::array<QString, 3>{QStringLiteral("Rouge"), QString(), QStringLiteral("Bleu")}));
    EXPECT_TRUE(gPreferencesSpellCheckerCordialLink.isEmpty() && gPreferencesSpellCheckerCordialUserDict.isEmpty());
    EXPECT_EQ(gPreferencesSpellCheckerCordialTitle, QStringLiteral("Cordial"));
    EXPECT_EQ(gTxtTipOfTheDay, QStringLiteral("Tip of the Day"));

    // The next load works the switches out anew and keeps the link's caption.
    ReadInterface(QString());
    EXPECT_TRUE(mMultipleInstances);
    EXPECT_FALSE(gToolsSynonymsVisible || gToolsInternetVisible[1] || gTrackingMessageEnabled);
    EXPECT_EQ(gToolsInternetCaptions[1], QStringLiteral("Chercher ###"));
    EXPECT_EQ(gTxtToolsSynonymsWord, QStringLiteral("Mot"));
}

}  // namespace
}  // namespace qb
