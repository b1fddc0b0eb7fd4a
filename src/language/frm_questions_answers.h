#pragma once

#include <QDialog>

#include <array>

#include "language/qa_section.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qb {

// The interview layout dialog, modal. It reads the section "QA" at each opening and shows one
// frame per entry (questions, answers); OK writes every key back and switches the layout on
// (gQAActive); Cancel, or Escape, switches it off and releases the "QA" button and menu check;
// the title bar's close box does neither.
class frmQuestionsAnswers : public QDialog {
public:
    explicit frmQuestionsAnswers(QWidget* parent);

    std::array<QGroupBox*, kQAEntries> FrameQA{};
    std::array<QLineEdit*, kQAEntries> txtQA{};
    std::array<QCheckBox*, kQAEntries> chkBold{}, chkItalic{}, chkUnderline{};
    std::array<QCheckBox*, kQAEntries> chkInter1{}, chkInter2{}, chkInter3{};
    std::array<QCheckBox*, kQAEntries> chkNewline{};
    std::array<QLabel*, kQAEntries> lblFollowingText{};
    std::array<QCheckBox*, kQAEntries> chkFollowingBold{}, chkFollowingItalic{}, chkFollowingUnderline{};
    std::array<QCheckBox*, kQAEntries> chkFollowingInter1{}, chkFollowingInter2{}, chkFollowingInter3{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The check box of a flag field (kQAFieldBold and after) of an entry.
    QCheckBox* Box(int entry, int field) const;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void LevelClick(int entry, int firstLevelField, int level);
    void txtQA_KeyPress(int index, QKeyEvent& event);
};

}  // namespace qb
