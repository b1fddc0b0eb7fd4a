/*
 * Decides which configured Internet links the story parts' popup offers for a selection and sets
 * their captions. It reads the link arrays filled from the Interface section and changes only the
 * popup's items.
 */
#include "texts/configured_commands.h"

#include <QAction>
#include <QUrl>

#include "platform/desktop/outside_program.h"
#include "platform/desktop/shell_open.h"
#include "platform/desktop/web_address.h"
#include "core/window_controls.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

constexpr int kShortestLinkText = 3;
constexpr int kLongestLinkText = 19;

}  // namespace

void OfferInternetLinks(const QString& selectedText) {
    if (!HasWindowControls()) return;
    // Counted in UTF-16 units: a 3-character selection fits, and so does one of 19.
    const bool fits = selectedText.size() >= kShortestLinkText && selectedText.size() <= kLongestLinkText;
    const auto& items = MenusUi().mnuPopupInternet;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == nullptr) continue;
        const bool offered = fits && gToolsInternetVisible[i] && !gToolsInternetURLs[i].isEmpty();
        items[i]->setVisible(offered);
        if (offered) {
            // A copy, because replace changes the string in place and the configured caption must
            // keep its "###".
            QString caption = gToolsInternetCaptions[i];
            items[i]->setText(caption.replace(QStringLiteral("###"), selectedText).trimmed());
        }
    }
}

}  // namespace qb
