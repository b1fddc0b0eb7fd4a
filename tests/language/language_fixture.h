#pragma once

#include <QFile>

#include "editor/editor_fixture.h"
#include "platform/text/text_codec.h"
#include "support/test_support.h"

namespace qb::test {

// The main window with a preferences file of the test's own, which starts absent.
class LanguageWindow : public EditorWindow {
protected:
    void SetUp() override {
        EditorWindow::SetUp();
        gIniPath = scratch_.Path(QStringLiteral("Quillbox.ini"));
    }

    // The preferences file as lines of text, "" when absent.
    QString IniText() const { return QFile::exists(gIniPath) ? DecodeWindows1252(ReadBytes(gIniPath)) : QString(); }
    void SetIniText(const QString& text) { WriteBytes(gIniPath, EncodeWindows1252(text)); }

    ScratchDir scratch_;
};

}  // namespace qb::test
