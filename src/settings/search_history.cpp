/*
 * Moves the text to the head of the history. The list is taken by value and returned. A `most` of
 * 0 or less leaves only the new text.
 */
#include "settings/search_history.h"

namespace qb {

QStringList UpdateSearchHistory(QStringList history, const QString& text, int most) {
    if (text.isEmpty())
        return history;
    if (history.removeAll(text) == 0) {
        while (history.size() >= most && !history.isEmpty())
            history.removeLast();
    }
    history.prepend(text);
    return history;
}

}  // namespace qb
