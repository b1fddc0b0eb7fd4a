#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "editor/editor_fixture.h"
#include "editor/editor_state.h"
#include "editor/story_parts.h"
#include "editor/undo_ring.h"
#include "platform/widgets/status_bar.h"
#include "shell/display_controls.h"

namespace qb {
namespace {

class UndoRing : public test::EditorWindow {
protected:
    void SetUp() override {
        EditorWindow::SetUp();
        ClearUndoRing();
    }

    void Type(int part, const QString& text) {
        Part(part).SetSelStart(Part(part).TextLength());
        Part(part).SetSelText(text);
    }
    QString Message() { return W().StatusBarQuillbox->PanelText(kPanelMessage); }
};

TEST_F(UndoRing, UndoWalksBackToTheFocusAndRedoForwardAgain) {
    TextBox_GotFocus(3);  // records the empty part
    Type(3, QStringLiteral("one"));
    SaveUndoState(3);  // a blank typed
    Type(3, QStringLiteral(" two"));

    EditUndo();  // records both words first
    EXPECT_EQ(Part(3).Text(), QStringLiteral("one"));
    EditUndo();
    EXPECT_EQ(Part(3).Text(), QString());
    EXPECT_TRUE(Message().isEmpty());
    EXPECT_EQ(prompts_.BeepCount(), 0);

    const int position = gUndoPosition;
    EditUndo();
    EXPECT_EQ(Message(), QStringLiteral("Undo not possible"));
    EXPECT_FALSE(W().StatusBarQuillbox->PanelPicture(kPanelMessage).isNull());
    EXPECT_EQ(prompts_.BeepCount(), 1);
    EXPECT_EQ(gUndoPosition, position);
    EXPECT_EQ(Part(3).Text(), QString());

    EditRedo();
    EXPECT_TRUE(Message().isEmpty());
    EXPECT_EQ(Part(3).Text(), QStringLiteral("one"));
    EditRedo();
    EXPECT_EQ(Part(3).Text(), QStringLiteral("one two"));
    const int last = gUndoPosition;
    EditRedo();
    EXPECT_EQ(Message(), QStringLiteral("Redo not possible"));
    EXPECT_EQ(prompts_.BeepCount(), 2);
    EXPECT_EQ(gUndoPosition, last);
}

// The keys of the Edit menu pressed in a part as the keyboard sends them: the part's own bindings
// of Ctrl+Z, Ctrl+X and Ctrl+V come after the menu's, so every step lands in the ring.
TEST_F(UndoRing, TheEditKeysOfAPartReachTheRing) {
    W().show();
    QApplication::setActiveWindow(&W());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    RichTextBox& part = Part(3);
    part.setFocus();  // records the empty part
    QTest::keyClicks(&part, QStringLiteral("one two"));
    ASSERT_EQ(part.Text(), QStringLiteral("one two"));

    QTest::keyClick(&part, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(part.Text(), QStringLiteral("one"));
    QTest::keyClick(&part, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(part.Text(), QString());
    QTest::keyClick(&part, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(&part, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(part.Text(), QStringLiteral("one two"));

    part.SetSelStart(0);
    part.SetSelLength(4);
    QTest::keyClick(&part, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(part.Text(), QStringLiteral("two"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("one "));
    part.SetSelStart(3);
    QTest::keyClick(&part, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(part.Text(), QStringLiteral("twoone "));
    QTest::keyClick(&part, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(part.Text(), QStringLiteral("two"));
    QTest::keyClick(&part, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(part.Text(), QStringLiteral("one two"));
    EXPECT_EQ(prompts_.BeepCount(), 0);
}

TEST_F(UndoRing, RecordingAfterUndoCutsTheRedoSide) {
    TextBox_GotFocus(0);
    Type(0, QStringLiteral("a"));
    SaveUndoState(0);
    Type(0, QStringLiteral("b"));
    SaveUndoState(0);
    EditUndo();  // pending part: nothing new to record, back to "a"
    EXPECT_EQ(Part(0).Text(), QStringLiteral("a"));

    SaveUndoState(0);  // equal to the restored snapshot: nothing recorded
    const int position = gUndoPosition;
    EXPECT_EQ(gUndoTextBox[position + 1], 0);  // "ab" still reachable

    Type(0, QStringLiteral("c"));
    SaveUndoState(0);
    EXPECT_EQ(gUndoPosition, position + 1);
    EXPECT_EQ(gUndoTextBox[position + 2], -1);
    EditRedo();
    EXPECT_EQ(Message(), QStringLiteral("Redo not possible"));
    EXPECT_EQ(Part(0).Text(), QStringLiteral("ac"));
}

TEST_F(UndoRing, HoldsNinetyNineSnapshotsAndUndoesNinetyEightSteps) {
    gUndoPendingTextBox = -1;
    EditUndo();  // right after clearing: refused, position stays 1
    EXPECT_EQ(gUndoPosition, 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "ring filled once" : "oldest overwritten");
        for (int i = 0; i < 99; ++i) {
            Part(1).SetText(QStringLiteral("r%1 s%2").arg(round).arg(i));
            SaveUndoState(1);
        }
        if (round == 0)
            EXPECT_EQ(gUndoPosition, 100);  // slots 2 to 100, slot 1 empty
        int undone = 0;
        prompts_.Clear();
        while (prompts_.BeepCount() == 0 && undone < 200) {
            EditUndo();
            ++undone;
        }
        EXPECT_EQ(undone - 1, 98);
        EXPECT_EQ(Part(1).Text(), QStringLiteral("r%1 s0").arg(round));
        for (int i = 0; i < 98; ++i)
            EditRedo();
        EXPECT_EQ(Part(1).Text(), QStringLiteral("r%1 s98").arg(round));
    }
}

TEST_F(UndoRing, ACopyWithoutChangeRecordsNothingAndUndoRestoresAnotherPart) {
    gUndoPendingTextBox = -1;
    Part(2).SetText(QStringLiteral("second"));
    SaveUndoState(2);
    Part(5).SetText(QStringLiteral("fifth"));
    SaveUndoState(5);
    const int position = gUndoPosition;
    SaveUndoState(5);  // a copy in the same part
    EXPECT_EQ(gUndoPosition, position);

    Part(5).SetText(QStringLiteral("fifth changed"));
    SaveUndoState(5);
    Part(2).SetText(QStringLiteral("second changed"));
    EditUndo();  // the previous snapshot is part 5's: part 2 keeps its text
    EXPECT_EQ(Part(5).Text(), QStringLiteral("fifth"));
    EXPECT_EQ(Part(2).Text(), QStringLiteral("second changed"));
    EXPECT_TRUE(gStoryModified);  // the restore is a change of the part
}

// Two commands in two parts, each recording its part before and after: the "after" of the first
// stands between the "before" of the second and the first's "before", and restoring it would
// change nothing. Undo and Redo pass over it, so that every press changes a part.
TEST_F(UndoRing, EveryPressChangesAPart) {
    gUndoPendingTextBox = -1;
    const auto command = [this](int part, const QString& text) {
        SaveUndoState(part);
        Type(part, text);
        SaveUndoState(part);
    };
    command(0, QStringLiteral("title"));
    command(6, QStringLiteral("body"));

    EditUndo();
    EXPECT_EQ(Part(6).Text(), QString());
    EXPECT_EQ(Part(0).Text(), QStringLiteral("title"));
    EditUndo();
    EXPECT_EQ(Part(0).Text(), QString());
    EXPECT_EQ(prompts_.BeepCount(), 0);
    const int first = gUndoPosition;
    EditUndo();
    EXPECT_EQ(prompts_.BeepCount(), 1);
    EXPECT_EQ(gUndoPosition, first);

    EditRedo();
    EXPECT_EQ(Part(0).Text(), QStringLiteral("title"));
    EditRedo();
    EXPECT_EQ(Part(6).Text(), QStringLiteral("body"));
    EXPECT_EQ(prompts_.BeepCount(), 1);
    const int last = gUndoPosition;
    EditRedo();
    EXPECT_EQ(Message(), QStringLiteral("Redo not possible"));
    EXPECT_EQ(gUndoPosition, last);
}

TEST_F(UndoRing, ClearingEmptiesEverySlotAndKeepsTheLastAndPendingParts) {
    Part(4).SetText(QStringLiteral("x"));
    TextBox_GotFocus(4);
    ClearUndoRing();
    EXPECT_EQ(gUndoPosition, 1);
    for (int slot = 1; slot <= kUndoSlots; ++slot) {
        EXPECT_EQ(gUndoTextBox[slot], -1);
        EXPECT_TRUE(gUndoTextRTF[slot].isEmpty());
    }
    EXPECT_EQ(gUndoLastTextBox, 4);
    EXPECT_EQ(gUndoPendingTextBox, 4);
    SaveUndoState(4);
    EXPECT_EQ(gUndoPosition, 2);
}

}  // namespace
}  // namespace qb
