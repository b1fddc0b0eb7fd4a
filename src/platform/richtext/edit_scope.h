#pragma once

#include "platform/richtext/rich_text_box.h"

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

}  // namespace qb
