#pragma once

#include <QDialog>
#include <QString>

#include <array>

#include "platform/prompts/common_dialog.h"
#include "platform/widgets/image_list.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace qb {

class RichTextBox;
class StatusBar;

// The workflow send window: stories staged in the send folder (tab 1) or a short message (tab 2),
// sent to one destination of the configured lists. Send-list nodes: stories keyed "A" and their
// number, tag "S"; their photos (tag "I") and files (tag "F") without keys. Destination nodes:
// the root "R", then the destinations keyed "U" and their position in the list shown, tagged with
// their type text.
class frmWorkflow : public QDialog {
    Q_OBJECT

public:
    explicit frmWorkflow(QWidget* parent = nullptr);
    ~frmWorkflow() override;

    QTabBar* TabSend = nullptr;
    QGroupBox* FrameStories = nullptr;
    QTreeWidget* treeUpload = nullptr;
    QLineEdit* txtMessage = nullptr;
    QWidget* PreviewArea = nullptr;  // holds txtStory and, over the same rectangle, Image1
    RichTextBox* txtStory = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* cmdAddStory = nullptr;
    QPushButton* cmdAddCurrent = nullptr;
    QPushButton* cmdRemoveStory = nullptr;
    std::array<QRadioButton*, 2> optControl{};
    QLabel* lblControl = nullptr;
    std::array<QFrame*, 3> FrameHelp{};
    std::array<QLabel*, 3> lblHelp{};
    QTreeWidget* treeUsers = nullptr;
    std::array<QRadioButton*, 2> optPreferred{};
    QPushButton* cmdUpload = nullptr;
    QPushButton* cmdCancel = nullptr;
    StatusBar* StatusBarWorkflow = nullptr;

    // Pictures of the send list (1 story, 2 photo, 3 file) and of the destinations (1 user,
    // 2 group, 3 other destination, 4 root), at the size gClassicButtons chooses.
    ImageList ImageList1;
    ImageList ImageList2;

    CommonDialog cd;

    // A story to stage without the open dialog; only the current-story button fills it.
    QString mStoryToAdd;

    // Tab 1 is the stories and photos, tab 2 the message.
    int SelectedTab() const;

    void SetTreeUpload();
    void SetTreeUsers();

    void TabSend_Click();
    void optControl_Click(int index);
    void optPreferred_Click(int index);
    void txtMessage_Change();
    void treeUpload_Click();
    void treeUpload_DblClick();
    void treeUpload_KeyDown(int keyCode, int shift);
    void cmdAddCurrent_Click();
    void cmdAddStory_Click();
    void cmdRemoveStory_Click();
    void cmdUpload_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void Form_Load();
    void ShowHelpFrames(bool shown);
    void PlaceHelpFrames();
    void PreviewPicture(const QString& name);
    void PreviewStory(const QString& name);
    void SetPanel(int panel, const QString& text);

    // The send command's two halves (frm_workflow_send.cpp).
    void SendMessage(const QTreeWidgetItem& destination);
    void SendStories(const QTreeWidgetItem& destination);
};

}  // namespace qb
