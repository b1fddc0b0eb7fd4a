#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QFileSystemModel;
class QPushButton;
class QTreeView;

namespace qb {

// The folder picker of the story search: a modal tree of the file system's folders, opened down
// to the folder searched. OK accepts the chosen folder only when stories may be kept there (the
// personal-folder rule of workflow mode); a refusal says why and leaves the picker open.
// There are no drives to choose: the tree starts at the root folder.
class frmFolder : public QDialog {
public:
    // `title` is the caption of the search window's folder label, `folder` the folder searched.
    frmFolder(QWidget* parent, const QString& title, const QString& folder);

    QTreeView* dirList = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The folder selected in the tree ("" when none is).
    QString DirListPath() const;
    // Selects and shows a folder; false when it does not exist (the selection stays).
    bool SetDirListPath(const QString& folder);

    void cmdOK_Click();

    // The folder accepted by OK, ending with "/"; nothing until then.
    std::optional<QString> ChosenFolder() const { return chosen_; }

private:
    QFileSystemModel* model_ = nullptr;
    std::optional<QString> chosen_;
};

// Shows the picker modally; the folder accepted, ending with "/", or nothing after Cancel.
std::optional<QString> ChooseSearchFolder(QWidget* parent, const QString& title, const QString& folder);

}  // namespace qb
