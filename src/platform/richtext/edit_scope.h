#pragma once

#include "platform/richtext/rich_text_box.h"

#include <QTextCursor>

namespace qb {

// Wraps one change made through the box, by code or by the user: the document's many change
// notifications become one Change signal, and SelChange follows once the selection settled.
class EditScope {
public:
    explicit EditScope(RichTextBox& box) : box_(box) { ++box_.mEditDepth; }
    ~EditScope() {
        if (--box_.mEditDepth > 0)
            return;
        if (box_.mChangePending) {
            box_.mChangePending = false;
            emit box_.Change();
        }
        box_.NoteSelection();
    }
    EditScope(const EditScope&) = delete;
    EditScope& operator=(const EditScope&) = delete;

private:
    RichTextBox& box_;
};

// Many edits made through the box from code, as one change of the document: it is laid out once,
// when the group ends, instead of after every edit (a long paragraph would be laid out again
// each time). The document reports nothing until then, so the box's own text and formatting
// setters keep its remembered positions and formats in step themselves meanwhile; nothing else
// may change the document while the group is open.
class GroupedEdit {
public:
    explicit GroupedEdit(RichTextBox& box) : box_(box), scope_(box), cursor_(box.document()) {
        ++box_.mGroupedEdits;
        cursor_.beginEditBlock();
    }
    ~GroupedEdit() {
        cursor_.endEditBlock();
        --box_.mGroupedEdits;
    }
    GroupedEdit(const GroupedEdit&) = delete;
    GroupedEdit& operator=(const GroupedEdit&) = delete;

private:
    RichTextBox& box_;
    EditScope scope_;  // the Change signal follows the document's one change
    QTextCursor cursor_;
};

}  // namespace qb
