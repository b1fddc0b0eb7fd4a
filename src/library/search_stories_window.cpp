/*
 * Opens the story search window modally over the active window.
 */
#include <QApplication>

#include "library/frm_search_stories.h"
#include "library/library_services.h"

namespace qb {

void ShowSearchStoriesWindow() {
    frmSearchStories window(QApplication::activeWindow());
    window.exec();
}

}  // namespace qb
