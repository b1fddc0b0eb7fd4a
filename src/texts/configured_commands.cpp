#include "texts/configured_commands.h"

#include <QAction>
#include <QUrl>

#include "platform/shell/outside_program.h"
#include "platform/shell/shell_open.h"
#include "platform/shell/web_address.h"
#include "shell/frm_quillbox.h"
#include "shell/menu_command_logic.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

constexpr int kShortestLinkText = 3;
constexpr int kLongestLinkText = 19;

// The selection the popup menu was opened on.
QString& LinkText() {
    static QString text;
    return text;
}

bool IsWebAddress(const QString& address) {
    const QString scheme = QUrl(address).scheme().toLower();
    return (scheme == u"http" || scheme == u"https") && IsOpenableWebAddress(address);
}

}  // namespace

void OfferInternetLinks(const QString& selectedText) {
    LinkText() = selectedText;
    if (!HasMainWindow()) return;
    const bool fits = selectedText.size() >= kShortestLinkText && selectedText.size() <= kLongestLinkText;
    const auto& items = MainWindow().mnuPopupInternet;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == nullptr) continue;
        const bool offered = fits && gToolsInternetVisible[i] && !gToolsInternetURLs[i].isEmpty();
        items[i]->setVisible(offered);
        if (offered) {
            QString caption = gToolsInternetCaptions[i];
            items[i]->setText(caption.replace(QStringLiteral("###"), selectedText).trimmed());
        }
    }
}

void mnuPopupInternet_Click(int index) {
    if (index < 0 || index >= kInternetLinkCount || gToolsInternetURLs[index].isEmpty()) return;
    // The selection is only ever the end of the query, and only web addresses are opened.
    const QString address = WebAddressWithQuery(gToolsInternetURLs[index], LinkText());
    if (IsWebAddress(address)) ShellOpen(address);
}

void mnuToolsApplication_Click(int index) {
    if (!HasMainWindow() || index < 0 || index >= int(MainWindow().mnuToolsApplication.size())) return;
    const QAction* item = MainWindow().mnuToolsApplication[index];
    const QString commandLine = item != nullptr ? item->data().toString() : QString();
    // Program and arguments, no shell; a program that does not start is ignored.
    if (!commandLine.isEmpty()) StartOutsideProgram(commandLine);
}

}  // namespace qb
