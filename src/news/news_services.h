#pragma once

#include <QString>

class QWidget;

namespace qb {

// What the main window asks of the news windows.

// One news service's window as the News Services menu opens it.
struct NewsWindowSetup {
    int index = 0;               // the service, 0 to 4: the window's tag and its slot of gNewsWindows
    QString caption;             // the service's name
    QString repository;          // lblRepository, and the tooltip of lblFolder
    QString archivesRepository;  // lblArchivesRepository; "" without archives
    bool archivesEnabled = false;  // option 1 of optRepository
    bool ownedByMainWindow = true;  // gNewsTopMost: kept above the main window
};

// Creates a new frmNews with these settings and shows it modeless; the window, or nullptr when
// none could be opened.
QWidget* OpenNewsWindow(const NewsWindowSetup& setup);

}  // namespace qb
