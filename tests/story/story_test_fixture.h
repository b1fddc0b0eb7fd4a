#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "core/config_workflow.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "core/config_keywords.h"
#include "core/config_metadata_fields.h"
#include "core/config_publications.h"
#include "core/config_statuses.h"
#include "core/config_story_sections.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/tree_nodes.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"
#include "story/story_save.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"

namespace qb::test {

// A main window with an empty story, the built-in settings and a scratch folder for the story
// file; questions and beeps go to a script.
class StoryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ResetPreferences();
        ResetConfiguration();
        gKeywordsVisible = gTaxonomyVisible = gStatusVisible = gGenreVisible = gNotesVisible = false;
        gKeywordCount = 0;
        gStatusFormalNames.clear();
        gGenreFormalNames.clear();
        gClassificationIsGeneral = true;
        gDisplayLogsVisible = true;
        gImageCaptionMandatory = gImageCreditMandatory = false;
        gAuthor = QStringLiteral("Jane Doe");
        gAppVersion = QStringLiteral("1.0.0");
        gStoriesEncoding = QStringLiteral("ISO-8859-1");
        window_ = std::make_unique<frmQuillbox>();
        gShowTipsAtStartup = false;  // the tip of the day would wait for a click at the first activation
        prompts_.SetUnexpectedHandler([](const QString& d) { ADD_FAILURE() << "unscripted prompt: " << d.toStdString(); });
        gStoryFolder = scratch_.Path();
        gStoryFileName = QStringLiteral("Story.xml");
        // A story saved once before: its creation stamp stays as it is.
        W().lblTxtCreationDate[0]->setText(QStringLiteral("1/2/2026 09:15"));
        W().lblTxtCreationDate[1]->setText(QStringLiteral("1/2/2026"));
        SetTag(W().lblTxtCreationDate[1], QStringLiteral("09:15"));
    }
    void TearDown() override {
        window_.reset();
        ResetConfiguration();
        ResetPreferences();
        ResetProgramState();
    }

    frmQuillbox& W() { return *window_; }
    RichTextBox& Part(int part) { return *W().TextBox[part]; }
    QString StoryPath() const { return scratch_.Path(gStoryFileName); }

    // The part's text; the editor counts its characters as it changes.
    void SetPart(int part, const QString& text) { Part(part).SetText(text); }

    void Select(int part, int start, int length) {
        Part(part).SetSelStart(start);
        Part(part).SetSelLength(length);
    }

    // WriteStoryXML with a manual (false) or automatic (true) save.
    void Save(bool automatic) {
        bool flag = automatic;
        WriteStoryXML(flag);
    }

    // One random change over a random range of the part, of a property the story file carries;
    // with `insert`, one more choice in eight replaces the range with text instead.
    void FormatRandomRange(int part, const std::function<int(int, int)>& pick,
                           const std::function<void(RichTextBox&)>& insert = {}) {
        RichTextBox& box = Part(part);
        const int length = box.TextLength();
        const int start = pick(0, length);
        Select(part, start, pick(0, length - start));
        switch (pick(0, insert ? 7 : 6)) {
        case 0: box.SetSelBold(pick(0, 1) == 1); break;
        case 1: box.SetSelItalic(pick(0, 1) == 1); break;
        case 2: box.SetSelUnderline(pick(0, 1) == 1); break;
        case 3: box.SetSelCharOffset(pick(0, 1) * 100); break;
        case 4: box.SetSelProtected(pick(0, 1) == 1); break;
        case 5: box.SetSelColor(gInterColor[pick(0, 2)]); break;
        case 6: box.SetSelColor(qint32(0)); break;
        default: insert(box); break;
        }
    }

    // A tree root with its children, as the panes build them.
    QTreeWidgetItem* Root(QTreeWidget* tree, const QString& key, const QString& text) {
        return AddNode(tree, nullptr, key, text);
    }

    ScriptedPrompts prompts_;
    ScopedAppPrompts scopedPrompts_{prompts_};
    ScratchDir scratch_;
    std::unique_ptr<frmQuillbox> window_;
};

}  // namespace qb::test
