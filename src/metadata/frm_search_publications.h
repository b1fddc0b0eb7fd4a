#pragma once

#include <QDialog>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qb {

// The search in the publications tree: a word looked for in the node texts, in the tags (the
// first local code, and the kind letters) or after the "/" of the tags (the second local code).
// Choosing a view rebuilds the tree at once and shows its node count. OK searches and closes.
class frmSearchPublications : public QDialog {
    Q_OBJECT

public:
    explicit frmSearchPublications(QWidget* parent = nullptr);

    QLineEdit* txtSearchPublications = nullptr;
    QLabel* lblSearchPublications = nullptr;
    std::array<QRadioButton*, 2> optSearchPublications{};
    std::array<QRadioButton*, 3> optFind{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QFrame* Frame1 = nullptr;
    QFrame* Frame2 = nullptr;

    void Form_Load();
    void optSearchPublications_Click(int index);
    void cmdOK_Click();
    void cmdCancel_Click();
};

// What a node must hold to match: 0 its text, 1 its tag, 2 "/" and the word in its tag.
bool PublicationNodeMatches(const QString& text, const QString& tag, int findOption, const QString& searchWord);

}  // namespace qb
