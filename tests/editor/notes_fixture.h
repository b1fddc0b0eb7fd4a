#pragma once

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

#include "core/config_metadata_fields.h"
#include "core/config_story_sections.h"
#include "editor/editor_fixture.h"
#include "editor/frm_note.h"
#include "editor/notes.h"
#include "platform/widgets/tree_nodes.h"

namespace qb::test {

// The editor with the notes tree as the configuration leaves it, the user "Jane Doe" ("JD").
class NotesWindow : public EditorWindow {
protected:
    void SetUp() override {
        EditorWindow::SetUp();
        gNotesName = QStringLiteral("Notes");
        gNotesToolTipText = QStringLiteral("Enter key to add / Del key to delete");
        gManageAllNotes = false;
        gAuthor = QStringLiteral("Jane Doe");
        gInitials = QStringLiteral("JD");
        gNoteStored = false;
        AddNode(W().treeNotes, nullptr, QStringLiteral("N1"), QStringLiteral("Notes [0]"))->setExpanded(true);
    }

    QTreeWidgetItem* Root() { return W().treeNotes->topLevelItem(0); }

    // The next note window that opens gets `act` done to it; it must close the window.
    static void WhenNoteWindowOpens(std::function<void(frmNote&)> act) {
        QTimer::singleShot(0, [act] {
            auto* window = dynamic_cast<frmNote*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            act(*window);
        });
    }

    // The next note window that opens gets this text typed and is closed with OK.
    static void TypeInNoteWindow(const QString& text) {
        WhenNoteWindowOpens([text](frmNote& window) {
            window.txtNote->setPlainText(text);
            window.cmdCancel->click();
        });
    }

    // A note node as the story reader adds it.
    QTreeWidgetItem* AddReadNote(const QString& stamp, const QString& text, bool bookmark) {
        QTreeWidgetItem* node = AddNode(W().treeNotes, Root(), QString(), stamp);
        SetNodeTag(node, text);
        if (bookmark)
            node->setBackground(0, QColor(255, 255, 0));
        ShowNotesCount();
        return node;
    }
};

}  // namespace qb::test
