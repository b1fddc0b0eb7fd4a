/*
 * Checks the configured Internet links and outside applications on a real main window without
 * opening anything. The fixture puts in an opener and a starter that only record each URL, and
 * each program with its arguments, and then report success. A test reads an Interface section and
 * selects text in the first part so the popup offers its links. It then calls the menu handlers
 * and compares what was recorded.
 */
#include "texts_test_fixture.h"

#include <QUrl>

#include "core/globals.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/desktop/outside_program.h"
#include "platform/desktop/shell_open.h"
#include "shell/menu_command_logic.h"
#include "texts/configured_commands.h"

namespace qb {
namespace {

// The Internet links and outside applications that the Interface section configures.
class ConfiguredCommands : public test::TextsTest {
protected:
    // The window is made before any test reads a section, because the tests then check its popup
    // and menu items.
    void SetUp() override {
        TextsTest::SetUp();
        MakeWindow();
    }
    // Index 0 is the item configured by ToolsInternet1, index 1 by ToolsInternet2, and so on.
    QAction* Link(int i) const { return window->mnuPopupInternet[i]; }

    // The popup opens on a selection of the first part, which the link's command then reads.
    void Select(const QString& text) {
        RichTextBox& part = *window->TextBox[0];
        part.SetText(text);
        part.SetSelStart(0);
        part.SetSelLength(text.size());
        gCurrentTextBox = 0;
        OfferInternetLinks(text);
    }

    QList<QUrl> opened;
    // Records the URL in place of opening it and returns true, as a successful open would.
    ScopedUrlOpener opener{[this](const QUrl& url) {
        opened << url;
        return true;
    }};
    QList<QStringList> started;
    // Each start is kept as one list with the program first, so a single comparison checks how the
    // command line was split.
    ScopedProcessStarter starter{[this](const QString& program, const QStringList& arguments) {
        started << (QStringList{program} + arguments);
        return true;
    }};
};

TEST_F(ConfiguredCommands, ALinkIsOfferedForAShortSelectionWhenSwitchedOnAndGivenAnAddress) {
    // A link is offered only for the exact word true and only with a URL. Its caption loses its
    // outer spaces, and ### becomes the selection.
    ReadInterface(QStringLiteral(
        "<ToolsInternet1 Visible=\"true\" URL=\"https://dico.example/?q=\"> Chercher « ### » </ToolsInternet1>"
        "<ToolsInternet2 Visible=\"true\">Sans adresse</ToolsInternet2>"
        "<ToolsInternet3 Visible=\"True\" URL=\"https://x.example/\">Éteint</ToolsInternet3>"));
    Select(QStringLiteral("l'été & co"));
    EXPECT_TRUE(Link(0)->isVisible());
    EXPECT_EQ(Link(0)->text(), QStringLiteral("Chercher « l'été & co »"));
    EXPECT_FALSE(Link(1)->isVisible());  // no address
    EXPECT_FALSE(Link(2)->isVisible());  // not switched on

    mnuPopupInternet_Click(0);
    ASSERT_EQ(opened.size(), 1);
    // The selection is appended to the URL percent-encoded from UTF-8, so the apostrophe, accented
    // letters, spaces and ampersand all become escapes.
    EXPECT_EQ(opened[0].toString(QUrl::FullyEncoded),
              QStringLiteral("https://dico.example/?q=l%27%C3%A9t%C3%A9%20%26%20co"));

    // Two characters and twenty characters both hide the link, while three show it, so a link is
    // offered only for selection lengths between those.
    for (const QString& selection : {QStringLiteral("ab"), QStringLiteral("twenty characters!!!")}) {
        OfferInternetLinks(selection);
        EXPECT_FALSE(Link(0)->isVisible()) << selection.toStdString();
    }
    OfferInternetLinks(QStringLiteral("abc"));
    EXPECT_TRUE(Link(0)->isVisible());
}

TEST_F(ConfiguredCommands, OnlyWebAddressesAreOpened) {
    // Neither the file URL nor the javascript URL reaches the opener, even with both links
    // switched on and a selection made.
    ReadInterface(QStringLiteral("<ToolsInternet1 Visible=\"true\" URL=\"file:///etc/\">Fichier</ToolsInternet1>"
                                 "<ToolsInternet2 Visible=\"true\" URL=\"javascript:alert(\">Script</ToolsInternet2>"));
    Select(QStringLiteral("passwd"));
    mnuPopupInternet_Click(0);
    mnuPopupInternet_Click(1);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ConfiguredCommands, AnApplicationStartsAsProgramAndArgumentsWithoutAShell) {
    // The quoted path keeps its inner space and the rest is split on blanks. The semicolon stays
    // inside an argument, and the following words become arguments, not a second command.
    ReadInterface(QStringLiteral("<ToolsApplication Path='\"/opt/photo tool/bin/edit\" --new; rm -rf ~'>Photos</ToolsApplication>"
                                 "<ToolsApplication>Rien</ToolsApplication>"));
    mnuToolsApplication_Click(0);
    mnuToolsApplication_Click(1);  // no command line: nothing
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], (QStringList{QStringLiteral("/opt/photo tool/bin/edit"), QStringLiteral("--new;"),
                                       QStringLiteral("rm"), QStringLiteral("-rf"), QStringLiteral("~")}));
}

}  // namespace
}  // namespace qb
