#include "library/frm_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>

#include "library/story_folder_rule.h"
#include "platform/screen/twips.h"
#include "platform/screen/twips_geometry.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// The designed client area, in twips; the tree takes the place of the drive list too.
constexpr int kClientWidth = 5172;
constexpr int kClientHeight = 4155;

QString WithFinalSeparator(QString folder) {
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

}  // namespace

frmFolder::frmFolder(QWidget* parent, const QString& title, const QString& folder) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFolder"));
    setModal(true);
    setWindowTitle(title);

    model_ = new QFileSystemModel(this);
    // Folders whose name begins with a dot are never searched: they are not offered either.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QDir::rootPath());

    dirList = new QTreeView(this);
    dirList->setObjectName(QStringLiteral("dirList"));
    dirList->setModel(model_);
    dirList->setHeaderHidden(true);
    for (int column = 1; column < model_->columnCount(); ++column)
        dirList->hideColumn(column);
    dirList->setSelectionMode(QAbstractItemView::SingleSelection);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    if (!gTxtCancel.isEmpty())
        cmdCancel->setText(gTxtCancel);

    SetTwipsGeometry(*dirList, {120, 120, 4932, 3456});
    SetTwipsGeometry(*cmdOK, {120, 3720, 1572, 315});
    SetTwipsGeometry(*cmdCancel, {3480, 3720, 1572, 315});
    setFixedSize(TwipsToPixels(kClientWidth, Qt::Horizontal), TwipsToPixels(kClientHeight, Qt::Vertical));

    // The folders are listed in the background: the chosen one is brought into view again as its
    // parents fill in.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this] {
        if (dirList->currentIndex().isValid())
            dirList->scrollTo(dirList->currentIndex());
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // A folder that no longer exists leaves the tree at the process's current folder.
    if (folder.isEmpty() || !SetDirListPath(folder))
        SetDirListPath(QDir::currentPath());
}

QString frmFolder::DirListPath() const {
    const QModelIndex current = dirList->currentIndex();
    return current.isValid() ? model_->filePath(current) : QString();
}

bool frmFolder::SetDirListPath(const QString& folder) {
    if (!QFileInfo(folder).isDir())
        return false;
    const QModelIndex index = model_->index(QDir::cleanPath(folder));
    if (!index.isValid())
        return false;
    dirList->setCurrentIndex(index);
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        dirList->expand(parent);
    dirList->scrollTo(index);
    return true;
}

void frmFolder::cmdOK_Click() {
    const QString path = DirListPath();
    if (path.isEmpty())
        return;
    const QString folder = WithFinalSeparator(path);
    if (!StoryFolderAllowed(folder)) {
        ShowStoryFolderRefused();
        return;
    }
    chosen_ = folder;
    accept();
}

std::optional<QString> ChooseSearchFolder(QWidget* parent, const QString& title, const QString& folder) {
    frmFolder picker(parent, title, folder);
    picker.exec();
    return picker.ChosenFolder();
}

}  // namespace qb
