#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace qb {
class frmLogViewer;
}

namespace qb {

// The log browser: one link per daily transmission log of gLogsFolder, captioned with its date,
// four to a row, oldest first. Opening it shows the newest log in the program's log viewer, and a
// link shows its day's log there; the main window stays as it is. Modeless, on top, at the top
// right of the screen.
class frmCheckLogs : public QWidget {
    Q_OBJECT

public:
    explicit frmCheckLogs(QWidget* parent = nullptr);

    QListWidget* lstLogFiles = nullptr;  // hidden: the dates in ascending order
    QList<QLabel*> Label;                // the links; Label[0] is there from the start
    QPushButton* Label1 = nullptr;       // hidden: the left edges of link columns 2 to 4
    QPushButton* Label2 = nullptr;
    QPushButton* Label3 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QPointer<frmLogViewer> LogViewer;  // the day's log shown by the last link followed, until closed

    void Label_Click(int index);
    void VScroll1_Change();

    // A link's top and left in twips, as laid out and scrolled.
    int LinkTop(int index) const;
    int LinkLeft(int index) const;
    bool Visited(int index) const;

    // The file of the log behind a link.
    static QString LogFileOf(const QString& caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void ShowLogOf(int index);
    void ScrollLogLinks();
    void Place(int index);
    void SetVisited(int index);

    QList<int> tops_;   // twips
    QList<int> lefts_;  // twips
    QList<bool> visited_;
    int LastScrollValue = 0;
};

// Opens the log browser, modeless and without owner.
void ShowCheckLogsWindow();

}  // namespace qb
