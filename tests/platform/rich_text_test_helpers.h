#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include "platform/colors/system_colors.h"
#include "platform/richtext/rich_text_box.h"

namespace qb::test {

inline constexpr qint32 kRed = RGB(255, 0, 0);

// Selects as the editor does: SelStart, then SelLength.
inline void Select(RichTextBox& box, int start, int length) {
    box.SetSelStart(start);
    box.SetSelLength(length);
}

// A shown box with the keyboard, as the story parts are.
class ShownBox : public ::testing::Test {
protected:
    void SetUp() override {
        box.resize(300, 200);
        box.show();
        box.activateWindow();
        box.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    }

    void Select(int start, int length) { test::Select(box, start, length); }

    // ab[NOTE]cd, the note protected at 2..6.
    void MakeNote() {
        box.SetText(QStringLiteral("abNOTEcd"));
        Select(2, 4);
        box.SetSelProtected(true);
    }

    void Key(Qt::Key key, const QString& text = QString(),
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::sendKeyEvent(QTest::Click, &box, key, text, modifiers);
    }

    RichTextBox box;
};

}  // namespace qb::test
