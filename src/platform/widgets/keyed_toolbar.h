#pragma once

#include <QList>
#include <QString>
#include <QToolBar>

class QAction;
class QMenu;

namespace qb {

class ImageList;

// How a toolbar button behaves: a plain button, a check button that shows a pressed state, a
// separator, or a button with a drop-down list of entries.
enum class ButtonStyle { Default = 0, Check = 1, Separator = 3, DropDown = 5 };

// A toolbar whose buttons (separators included) are known by a key, take their pictures by
// number from an image list, and report clicks by key. A button is a QAction: its value (pressed
// or not) is isChecked(), its tooltip toolTip(). A button added without a tooltip shows none.
class KeyedToolbar : public QToolBar {
    Q_OBJECT

public:
    explicit KeyedToolbar(QWidget* parent = nullptr);

    // Adds a button at the end; a separator's tooltip is ignored.
    QAction* AddButton(const QString& key, ButtonStyle style, const QString& toolTip = QString());

    // The first button with that key (exact comparison); nullptr for an unknown key.
    QAction* Button(const QString& key) const;
    // Every button, separators included, from the first to the last.
    const QList<QAction*>& Buttons() const { return buttons_; }

    static QString ButtonKey(const QAction* button);
    static ButtonStyle Style(const QAction* button);

    // The drop-down list of a drop-down button (its entries are numbered from 1 in menu order);
    // nullptr for another button.
    QMenu* ButtonMenu(const QString& key) const;
    // Puts an entry with its own key into a drop-down button's list at place index (from 1; at
    // the end when the list is shorter). nullptr when the button has no list or the list already
    // holds an entry with that key.
    QAction* AddButtonMenu(const QString& buttonKey, int index, const QString& entryKey, const QString& text);
    static QString ButtonMenuKey(const QAction* entry);

    // The list the buttons take their pictures from. Giving a list sets the toolbar's icon size
    // to the list's and redraws every button from its picture number in the new list.
    void SetImageList(const ImageList* list);
    const ImageList* GetImageList() const { return imageList_; }

    // The number of a button's picture in the image list; 0 for none.
    static int ButtonImage(const QAction* button);
    void SetButtonImage(QAction* button, int index);

signals:
    void ButtonClick(const QString& key);
    void ButtonMenuClick(const QString& key, int entry);
    // A double click on the toolbar itself, not on one of its buttons.
    void DblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void ShowButtonImage(QAction* button);

    QList<QAction*> buttons_;
    const ImageList* imageList_ = nullptr;
};

}  // namespace qb
