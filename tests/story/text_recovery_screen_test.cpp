// A damaged story read as text shows the same story form whatever the editor showed before: the
// demonstration newsroom, a story of its own that no longer parses.

#include <gtest/gtest.h>

#include <QLabel>
#include <QStringDecoder>

#include "shell/demo_story_window.h"
#include "editor/story_controls.h"
#include "editor/editor_hooks.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/control_props.h"

namespace qb {
namespace {

using test::CopyFolder;
using test::DemoFolder;
using test::ReadBytes;
using test::WriteBytes;

// What the story form shows of each part: its caption and colour, its count, its limits and the
// warning beside it, and its text.
QString StoryForm(frmQuillbox& w) {
    QString shown;
    for (int part = 0; part < kStoryPartCount; ++part) {
        const auto seen = [&](const QWidget* control) { return control->isVisibleTo(&w) ? "shown" : "hidden"; };
        shown += QStringLiteral("%1 (%2, %3): count %4; limits %5 \"%6\"; too few %7; too many %8; text \"%9\"\n")
                     .arg(w.lblTextBox[part]->text(), ForeColor(w.lblTextBox[part]).name(),
                          QLatin1String(seen(w.TextBox[part])), w.lblNbTextBox[part]->text(),
                          QLatin1String(seen(w.lblMinMaxTextBox[part])), w.lblMinMaxTextBox[part]->text(),
                          QLatin1String(seen(w.ImageWarningMore[part])), QLatin1String(seen(w.ImageWarningLess[part])),
                          w.TextBox[part]->Text().left(40));
    }
    return shown;
}

class TextRecoveryScreen : public ::testing::Test {
protected:
    void SetUp() override {
        CopyFolder(DemoFolder(), home_.Path());
        qputenv("QUILLBOX_HOME", home_.Path().toUtf8());
        prompts_.SetUnexpectedHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        // A demonstration story of the type that limits the box, with no box text, cut short after
        // its body as an interrupted save leaves it: it no longer parses, and its text is all there.
        const QByteArray story = ReadBytes(home_.Path(QStringLiteral("Stories/marche-couvert.xml")));
        const QByteArray damaged = story.left(story.indexOf("</Body>") + 7);
        WriteBytes(Cp1252Path(), damaged);
        const QString text = QStringDecoder("windows-1252")(damaged);
        WriteBytes(Utf8Path(), "\xEF\xBB\xBF" + QString(text).replace(QStringLiteral("\"ISO-8859-1\""),
                                                                        QStringLiteral("\"UTF-8\"")).toUtf8());
    }
    void TearDown() override {
        window_.reset();
        qunsetenv("QUILLBOX_HOME");
        ResetConfiguration();
        ResetProgramState();
    }

    // In the newsroom's own story folder, the only one its stories open from.
    QString Cp1252Path() const { return home_.Path(QStringLiteral("Stories/recup-cp1252.xml")); }
    QString Utf8Path() const { return home_.Path(QStringLiteral("Stories/recup-utf8.xml")); }

    // The program as it starts on the newsroom, no story open, in the view named.
    void Start(const QString& view) {
        window_.reset();
        ASSERT_NO_FATAL_FAILURE(test::StartOnDemo(window_, QSize(1024, 700)));
        ShowDisplayView(view);
    }

    // File > Open on a story that does not parse, and Yes to reading it as text.
    QString Recover(const QString& path) {
        prompts_.AnswerPath(path).Answer(PromptAnswer::Yes);
        window_->mnuFileOpen->trigger();
        EXPECT_EQ(prompts_.PendingAnswers(), 0);
        return StoryForm(*window_);
    }

    test::ScratchDir home_;
    ScriptedPrompts prompts_;
    ScopedAppPrompts scopedPrompts_{prompts_};
    std::unique_ptr<frmQuillbox> window_;
};

// The opening leaves the zoom view for the story's, whose layout shows the length status of the
// parts as they stand; the next recovery starts from the story view. The empty box shows its limits
// and its warning after either, as an opened story's does.
TEST_F(TextRecoveryScreen, ARecoveryShowsTheSameFormWhateverWasRecoveredBefore) {
    for (const QString view : {QStringLiteral("Zoom"), QStringLiteral("Story")}) {
        SCOPED_TRACE(view.toStdString());
        ASSERT_NO_FATAL_FAILURE(Start(view));
        const QString utf8Alone = Recover(Utf8Path());
        EXPECT_TRUE(utf8Alone.contains(QStringLiteral(
            "Encadré (#ff0000, shown): count 0  [0%]; limits shown \"[200,900]\"; too few shown; too many hidden")))
            << utf8Alone.toStdString();

        ASSERT_NO_FATAL_FAILURE(Start(view));
        EXPECT_EQ(Recover(Cp1252Path()), utf8Alone);  // the same story
        EXPECT_EQ(Recover(Utf8Path()), utf8Alone);
    }
}

}  // namespace
}  // namespace qb
