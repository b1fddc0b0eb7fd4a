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

}  // namespace

void OfferInternetLinks(const QString& selectedText) {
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

}  // namespace qb
