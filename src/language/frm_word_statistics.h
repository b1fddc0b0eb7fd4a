#pragma once

#include <QDialog>
#include <QTreeWidget>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qb {

extern bool gWordStatisticsOpen;  // False: set at the end of the window's loading, cleared at unloading

// A result list of the statistics window: word, count, and the hidden sort key of the count. Its
// sort order flips at every header click, whichever column was clicked.
class WordListView : public QTreeWidget {
public:
    explicit WordListView(QWidget* parent);
    Qt::SortOrder order = Qt::DescendingOrder;
};

// The word statistics window: the distinct words of the story with their number of occurrences.
// Modeless, owned by the main window, one at a time (the Tools menu item is disabled while it is
// open). The link to the unknown words is enabled after a count; what it runs is the spell
// checker's.
class frmWordStatistics : public QDialog {
public:
    explicit frmWordStatistics(QWidget* parent);

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QCheckBox* chkIgnoreEmptyWords = nullptr;
    QCheckBox* chkDisplayUnknownOnly = nullptr;
    QLabel* lblUnknownWords = nullptr;
    QLabel* lblEmptyWords = nullptr;
    QLabel* lblStatus = nullptr;
    std::array<WordListView*, 2> lvWords{};

    void WordStatistics();
    // Another story is on screen: the words counted in the one before are gone, so that a double
    // click cannot mark them in this one. Analyse counts this one.
    void ForgetStoryWords();
    void lvWords_ColumnClick(int index, int column);
    void lvWords_DblClick(int index);
    void chkDisplayUnknownOnly_Click();
    void lblEmptyWords_Click();
    void lblUnknownWords_Click();
    // Mark the words of lvWords(0) the spell checker does not know and list them in lvWords(1).
    void UnknownWordsUsingCordial();
    void UnknownWordsUsingWord();

protected:
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ClearWords();
    void MarkUnknownWords(const std::function<bool(const QString&)>& known);
    void Form_Load();
    void Form_Unload();

    bool unloaded_ = false;
};

// The open statistics window, or nullptr.
frmWordStatistics* WordStatisticsWindow();

}  // namespace qb
