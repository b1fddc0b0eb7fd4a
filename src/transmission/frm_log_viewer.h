#pragma once

#include <QWidget>

class QTextBrowser;

namespace qb {

// One day's send log, shown by the program itself: a desktop may have no browser to open the
// file with, and the editor stays in sight beside it. A link of the log browser shows its day here.
class frmLogViewer : public QWidget {
    Q_OBJECT

public:
    explicit frmLogViewer(QWidget* parent = nullptr);

    QTextBrowser* txtLog = nullptr;

    // Shows the log file, titled with the browser's caption and the log's date.
    void ShowLog(const QString& path, const QString& date);
};

}  // namespace qb
