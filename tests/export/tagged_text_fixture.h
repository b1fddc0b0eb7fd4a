#pragma once

// The tagged-text writers' setting: a story staged from its Metadata, Body and Images, the style
// tables written as data, and a writer run over the staged story.

#include <initializer_list>
#include <optional>

#include "core/config_export_layout.h"
#include "export/editworks_export.h"
#include "export/indesign_export.h"
#include "export/xpress_export.h"
#include "export_fixture.h"

namespace qb::test {

struct StyleEntry {
    const char* key;
    const char* name;
    const char* tag = "";
};

inline void SetStyleTable(QStringList& keys, QStringList& names, QStringList& tags,
                          std::initializer_list<StyleEntry> entries) {
    keys.clear();
    names.clear();
    tags.clear();
    for (const StyleEntry& entry : entries) {
        keys << QString::fromUtf8(entry.key);
        names << QString::fromUtf8(entry.name);
        tags << QString::fromUtf8(entry.tag);
    }
}

using TaggedWriter = bool (*)(int&);
inline bool RunInDesign(int& mode) { return ExportInDesign(mode); }
inline bool RunXPress(int& mode) { return ExportXPress(mode); }
inline bool RunQTrans(int& mode) { return ExportEditWorksQTrans(mode, ExportLabels{}); }

class TaggedExportTest : public ExportTest {
protected:
    // Stages <Story>[<Metadata>metadata</Metadata>]rest</Story> as Match.xml.
    void StageStory(const std::optional<QString>& metadata, const QString& rest) {
        QString story = QStringLiteral("<Story>");
        if (metadata)
            story += QStringLiteral("<Metadata>") + *metadata + QStringLiteral("</Metadata>");
        StageBytes((story + rest + QStringLiteral("</Story>")).toUtf8(), QStringLiteral("Match.xml"));
        gExportSourceStory = gSendFolder + QStringLiteral("Match.xml");
    }
    // The bytes the writer wrote for the staged story.
    QByteArray Written(TaggedWriter writer, int mode = kExportModeFTP) {
        EXPECT_TRUE(writer(mode));
        return ReadBytes(gExportFile);
    }
    // The file of a story without Metadata whose only part is part 0 holding `markup`, without
    // the CR LF that ends the part and the one the write adds.
    QByteArray Part0(TaggedWriter writer, const QString& markup) {
        StageStory(std::nullopt, QStringLiteral("<Body><TextBox0>") + markup + QStringLiteral("</TextBox0></Body>"));
        QByteArray bytes = Written(writer);
        EXPECT_TRUE(bytes.endsWith("\r\n\r\n"));
        bytes.chop(4);
        return bytes;
    }
};

}  // namespace qb::test
