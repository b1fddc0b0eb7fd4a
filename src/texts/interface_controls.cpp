/*
 * Resolves a control name from the Interface reader to one Qt object, then reads or changes its
 * caption, visibility or enabled state. Find parses the name: a slash picks a button of a keyed
 * toolbar, "SSTabDisplay(i)" a display tab, a "mnu" prefix a menu item through the texts hooks,
 * and any other name a window control through the same hooks. The Control it returns has at most
 * one part set. Each accessor acts on whichever part is set and does nothing when none is. Find
 * runs again on every call.
 */
#include "texts/interface_controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>

#include "core/window_controls.h"
#include "texts/texts_hooks.h"

namespace qb {

namespace {

// One addressed control; at most one of its parts is set.
struct Control {
    QAction* item = nullptr;    // a menu item (or a menu's own item)
    QAction* button = nullptr;  // a toolbar button
    QTabBar* tabs = nullptr;
    // Meaningful only when tabs is set, and then within its count.
    int tab = -1;
    QWidget* widget = nullptr;
};

// Any other prefix gives null, so "Other/key" finds nothing and is never sent on to the
// window-control lookup.
KeyedToolbar* ToolbarNamed(const QString& name) {
    ToolbarControls& toolbars = ToolbarsUi();
    if (name == u"ToolbarFile") return toolbars.ToolbarFile;
    if (name == u"ToolbarEdition") return toolbars.ToolbarEdition;
    if (name == u"ToolbarTools") return toolbars.ToolbarTools;
    return nullptr;
}

// "name(i)" as name and i; -1 for a name without an index.
std::pair<QString, int> SplitIndex(const QString& name) {
    // "mnuToolsApplication(2)" gives ("mnuToolsApplication", 2). A name with anything after the
    // closing parenthesis stays whole, with -1.
    static const QRegularExpression indexed(QStringLiteral("^(\\w+)\\((\\d+)\\)$"));
    const QRegularExpressionMatch match = indexed.match(name);
    if (!match.hasMatch()) return {name, -1};
    return {match.captured(1), match.captured(2).toInt()};
}

Control Find(const QString& name) {
    Control control;
    if (!HasWindowControls() || name.isEmpty()) return control;

    const qsizetype slash = name.indexOf(u'/');
    // A slash in first place is not a toolbar address: such a name goes on to the other cases.
    if (slash > 0) {
        if (KeyedToolbar* toolbar = ToolbarNamed(name.left(slash)))
            control.button = toolbar->Button(name.mid(slash + 1));
        return control;
    }
    const auto [base, index] = SplitIndex(name);
    // "SSTabDisplay" without an index is not handled here; it reaches the window-control hook as
    // the whole tab bar.
    if (base == u"SSTabDisplay" && index >= 0) {
        QTabBar* tabs = DisplayUi().SSTabDisplay;
        // An index past the last tab gives an empty control, so every function skips it.
        if (tabs != nullptr && index < tabs->count()) {
            control.tabs = tabs;
            control.tab = index;
        }
        return control;
    }
    const TextsHooks& hooks = textsHooks();
    // A "mnu" name goes only to the menu hook, with -1 when it has no index. If that hook finds
    // nothing, the name never reaches ControlNamed.
    if (base.startsWith(u"mnu")) {
        if (hooks.MenuItemNamed) control.item = hooks.MenuItemNamed(base, index);
        return control;
    }
    // The full name is passed, so an indexed name such as "cmdX(1)" reaches the hook unsplit.
    if (hooks.ControlNamed) control.widget = hooks.ControlNamed(name);
    return control;
}

}  // namespace

QString ControlCaption(const QString& name) {
    const Control control = Find(name);
    if (control.item) return control.item->text();
    if (control.button) return control.button->toolTip();
    if (control.tabs) return control.tabs->tabText(control.tab);
    // Labels and buttons come before the generic case, which treats the widget as a frame and uses
    // its title.
    if (auto* label = qobject_cast<QLabel*>(control.widget)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control.widget)) return button->text();
    if (control.widget) return control.widget->windowTitle();
    return {};
}

void SetControlCaption(const QString& name, const QString& caption) {
    const Control control = Find(name);
    if (control.item) {
        control.item->setText(caption);
    } else if (control.button) {
        control.button->setToolTip(caption);
    } else if (control.tabs) {
        control.tabs->setTabText(control.tab, caption);
    } else if (auto* label = qobject_cast<QLabel*>(control.widget)) {
        // A configured text is never taken for rich text.
        label->setTextFormat(Qt::PlainText);
        label->setText(caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control.widget)) {
        button->setText(caption);
    } else if (control.widget) {
        control.widget->setWindowTitle(caption);
    }
}

void SetControlCaptions(const QStringList& names, const QString& caption) {
    for (const QString& name : names)
        SetControlCaption(name, caption);
}

bool ControlVisible(const QString& name) {
    const Control control = Find(name);
    if (control.item) return control.item->isVisible();
    if (control.button) return control.button->isVisible();
    // A tab's visibility is its enabled state, the same state that SetControlVisible writes.
    if (control.tabs) return control.tabs->isTabEnabled(control.tab);
    // isHidden rather than isVisible: a control that was never explicitly hidden counts as shown,
    // even before its window appears.
    if (control.widget) return !control.widget->isHidden();
    return false;
}

void SetControlVisible(const QString& name, bool visible) {
    const Control control = Find(name);
    if (control.item) {
        control.item->setVisible(visible);
    } else if (control.button) {
        control.button->setVisible(visible);
    } else if (control.tabs) {
        // A tab that is off stays in its place but cannot be chosen.
        control.tabs->setTabEnabled(control.tab, visible);
    } else if (control.widget) {
        control.widget->setVisible(visible);
    }
}

void SetControlsVisible(const QStringList& names, bool visible) {
    for (const QString& name : names)
        SetControlVisible(name, visible);
}

void SetControlEnabled(const QString& name, bool enabled) {
    const Control control = Find(name);
    if (control.item) control.item->setEnabled(enabled);
    if (control.button) control.button->setEnabled(enabled);
    // Enabling a tab is the same state as its visibility, so this also changes what ControlVisible
    // reports.
    if (control.tabs) control.tabs->setTabEnabled(control.tab, enabled);
    if (control.widget) control.widget->setEnabled(enabled);
}

bool ControlExists(const QString& name) {
    const Control control = Find(name);
    return control.item || control.button || control.tabs || control.widget;
}

}  // namespace qb
