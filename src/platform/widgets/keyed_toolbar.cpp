/*
 * Builds the toolbar's buttons as QActions and stores each button's key, style and picture number
 * as dynamic properties on the action itself. The buttons_ list keeps them in the order they were
 * added. Clicks and drop-down entry choices are turned into signals carrying the key captured when
 * the button was made. Pictures are looked up in the current image list by number whenever the
 * list or a button's number changes.
 */
#include "platform/widgets/keyed_toolbar.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include "platform/widgets/image_list.h"

namespace qb {

namespace {
// These property names hold a button's key, its style as an int, its picture number, and the key
// of a drop-down entry.
const char* const kKeyProperty = "qbButtonKey";
const char* const kStyleProperty = "qbButtonStyle";
const char* const kImageProperty = "qbButtonImage";
const char* const kEntryKeyProperty = "qbButtonMenuKey";
}  // namespace

KeyedToolbar::KeyedToolbar(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    // Icon-only buttons do not draw their text, but the text is still used as the action's
    // tooltip.
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

QAction* KeyedToolbar::AddButton(const QString& key, ButtonStyle style, const QString& toolTip) {
    QAction* button = nullptr;
    if (style == ButtonStyle::Separator) {
        button = addSeparator();
    } else {
        // The text doubles as the tooltip: a button without one must have no text either.
        button = addAction(toolTip);
        button->setCheckable(style == ButtonStyle::Check);
        connect(button, &QAction::triggered, this, [this, key] { emit ButtonClick(key); });
        if (style == ButtonStyle::DropDown) {
            auto* list = new QMenu(this);
            button->setMenu(list);
            // The arrow part opens the list while the main part still fires triggered, so a click
            // on the button and a choice from the list stay separate.
            if (auto* toolButton = qobject_cast<QToolButton*>(widgetForAction(button)))
                toolButton->setPopupMode(QToolButton::MenuButtonPopup);
            connect(list, &QMenu::triggered, this, [this, key, list](QAction* entry) {
                // The chosen entry's place in the menu gives its 1-based number. An action not
                // found in the list, at -1, emits nothing.
                const int position = static_cast<int>(list->actions().indexOf(entry));
                if (position >= 0)
                    emit ButtonMenuClick(key, position + 1);
            });
        }
    }
    // Separators get the same properties, so Button(key) and Buttons() find them as well.
    button->setProperty(kKeyProperty, key);
    button->setProperty(kStyleProperty, static_cast<int>(style));
    button->setProperty(kImageProperty, 0);
    buttons_.append(button);
    return button;
}

QAction* KeyedToolbar::Button(const QString& key) const {
    for (QAction* button : buttons_)
        if (ButtonKey(button) == key)
            return button;
    return nullptr;
}

QString KeyedToolbar::ButtonKey(const QAction* button) {
    return button ? button->property(kKeyProperty).toString() : QString();
}

ButtonStyle KeyedToolbar::Style(const QAction* button) {
    return button ? static_cast<ButtonStyle>(button->property(kStyleProperty).toInt()) : ButtonStyle::Default;
}

QMenu* KeyedToolbar::ButtonMenu(const QString& key) const {
    QAction* button = Button(key);
    return button && Style(button) == ButtonStyle::DropDown ? button->menu() : nullptr;
}

QAction* KeyedToolbar::AddButtonMenu(const QString& buttonKey, int index, const QString& entryKey,
                                     const QString& text) {
    QMenu* list = ButtonMenu(buttonKey);
    if (!list)
        return nullptr;
    const QList<QAction*> entries = list->actions();
    // Duplicates are refused by entry key only. Two entries with the same text but different keys
    // are both allowed.
    for (QAction* entry : entries)
        if (ButtonMenuKey(entry) == entryKey)
            return nullptr;
    auto* entry = new QAction(text, list);
    entry->setProperty(kEntryKeyProperty, entryKey);
    // An index from 1 to the count inserts before the entry now at that place, so the new entry
    // takes it. With entries A, B, C, index 2 gives A, new, B, C. An index of 0 or 4 leaves the
    // insertion point null, which appends.
    QAction* before = index >= 1 && index <= entries.size() ? entries.at(index - 1) : nullptr;
    list->insertAction(before, entry);
    return entry;
}

QString KeyedToolbar::ButtonMenuKey(const QAction* entry) {
    return entry ? entry->property(kEntryKeyProperty).toString() : QString();
}

void KeyedToolbar::SetImageList(const ImageList* list) {
    imageList_ = list;
    // A null list keeps the current icon size, but every button's icon is then cleared.
    if (list)
        setIconSize(list->ImageSize());
    for (QAction* button : buttons_)
        ShowButtonImage(button);
}

int KeyedToolbar::ButtonImage(const QAction* button) {
    return button ? button->property(kImageProperty).toInt() : 0;
}

void KeyedToolbar::SetButtonImage(QAction* button, int index) {
    if (!button)
        return;
    button->setProperty(kImageProperty, index);
    ShowButtonImage(button);
}

void KeyedToolbar::ShowButtonImage(QAction* button) {
    if (Style(button) == ButtonStyle::Separator)
        return;
    const int index = ButtonImage(button);
    // A picture number outside the list gives a null icon from ImageList::Image, and the button
    // shows no picture.
    button->setIcon(imageList_ && index > 0 ? imageList_->Image(index) : QIcon());
}

void KeyedToolbar::mouseDoubleClickEvent(QMouseEvent* event) {
    // A left double click is accepted here so that QToolBar does not also handle it. Any other
    // button goes to the base class.
    if (event->button() == Qt::LeftButton) {
        emit DblClick();
        event->accept();
        return;
    }
    QToolBar::mouseDoubleClickEvent(event);
}

}  // namespace qb
