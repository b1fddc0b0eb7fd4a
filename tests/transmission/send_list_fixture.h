/*
 * Test base for the send list and the FTP window. StoryFile turns a few fields into a story XML
 * document with logs, metadata, numbered body parts with CharCount, and image and file bags.
 * SendListTest points the send and stories folders into the scratch directory and sets the globals
 * for two story types with their limits. It also replaces the ShowView hook with a recorder and
 * opens an frmFTP. Add stages a story through the window's Add command with the file dialog's
 * answer scripted, and TearDown destroys the window before restoring the hook and form settings.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTreeWidget>

#include <map>
#include <optional>

#include "core/config_forms.h"
#include "core/config_metadata_fields.h"
#include "core/config_statuses.h"
#include "core/config_transmission.h"
#include "core/window_display.h"
#include "editor/editor_hooks.h"
#include "editor/story_controls.h"
#include "metadata/metadata_controls.h"
#include "platform/files/file_href.h"
#include "story/story_test_fixture.h"
#include "transmission/frm_ftp.h"

namespace qb::test {

// A story file as the tests need it: each field gives one element of the file.
struct StoryFile {
    bool metadata = true;
    QString form = QStringLiteral("Brief");
    std::optional<std::pair<QString, QString>> status;  // FormalItem, name
    int logs = 0;
    // The defaults give the title 40 characters and part 6 200, both inside Brief's limits of
    // 10–80 and 100–400.
    std::map<int, QString> charCounts{{0, QStringLiteral("40")}, {6, QStringLiteral("200")}};
    std::optional<QStringList> images;  // hrefs; no Images element without them
    std::optional<QStringList> files;
    QString extraMetadata;  // written first inside Metadata
    bool broken = false;

    // Elements are written in the order Logs, Metadata, Body, Images, Files, then the closing tag.
    QByteArray Xml() const {
        QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Story AppName=\"Quillbox\">\n");
        if (logs > 0) {
            xml += QStringLiteral("<Logs>");
            for (int i = 0; i < logs; ++i) xml += QStringLiteral("<Log Type=\"F\">sent</Log>");
            xml += QStringLiteral("</Logs>\n");
        }
        if (metadata) {
            xml += QStringLiteral("<Metadata>") + extraMetadata + QStringLiteral("<Form>") + form + QStringLiteral("</Form>");
            if (status)
                xml += QStringLiteral("<Status FormalItem=\"%1\">%2</Status>").arg(status->first, status->second);
            xml += QStringLiteral("</Metadata>\n");
        }
        xml += QStringLiteral("<Body>");
        for (const auto& [part, count] : charCounts)
            xml += QStringLiteral("<TextBox%1 CharCount=\"%2\">Part %1</TextBox%1>").arg(part).arg(count);
        xml += QStringLiteral("</Body>\n");
        // Writes one list element holding one bag per href, for instance Images/ImageBag/Image.
        const auto bags = [&xml](const char* list, const char* bag, const char* item, const QStringList& hrefs) {
            xml += QStringLiteral("<%1>").arg(QLatin1String(list));
            for (const QString& href : hrefs)
                xml += QStringLiteral("<%1><%2 href=\"%3\"/></%1>").arg(QLatin1String(bag), QLatin1String(item), href);
            xml += QStringLiteral("</%1>\n").arg(QLatin1String(list));
        };
        if (images) bags("Images", "ImageBag", "Image", *images);
        if (files) bags("Files", "FileBag", "File", *files);
        // A broken story ends with an unclosed element, so the file does not parse.
        xml += broken ? QStringLiteral("<Broken>\n") : QStringLiteral("</Story>\n");
        return xml.toUtf8();
    }
};

// The main window with the story types Brief (title 10 to 80 characters, main text 100 to 400,
// 150 characters per photo, any number of photos) and Feature, an empty send folder and the FTP
// window over it. Every question must be scripted.
class SendListTest : public StoryWindowTest {
protected:
    void SetUp() override {
        StoryWindowTest::SetUp();
        // The trailing slash lets Staged and gLogsFolder append names directly.
        gSendFolder = scratch_.Path(QStringLiteral("Upload")) + u'/';
        QDir().mkpath(gSendFolder);
        QDir().mkpath(Stories());
        gIniPath = scratch_.Path(QStringLiteral("Quillbox.ini"));
        gStoryFolder.clear();
        gStoryFileName.clear();
        gStoryModified = false;
        gControlStoryBeforeTransmission = true;  // as a configuration that does not say otherwise
        gStoryTypes = {{QStringLiteral("Brief"), 17}, {QStringLiteral("Feature"), 17}};
        lstMinImages = {QStringLiteral("0"), QStringLiteral("0")};
        // Together with the zero minimums, this is the "any number of photos" of the class
        // comment.
        lstMaxImages = {QStringLiteral("-1"), QStringLiteral("-1")};
        for (auto& part : lstNumberOfChars) part = {CharacterLimits{}, CharacterLimits{}};
        // Part 0 is the title (10 to 80 characters) and part 6 the main text (100 to 400), for the
        // first story type.
        lstNumberOfChars[0][0] = CharacterLimits{QStringLiteral("10"), 80};
        lstNumberOfChars[6][0] = CharacterLimits{QStringLiteral("100"), 400};
        gImageSizeStoryType = {QString(), QStringLiteral("Brief"), QStringLiteral("Brief")};
        gImageSize = {0, 150, 150};
        MetadataUi().lblStoryTypes->setText(QStringLiteral("Type"));
        StoryUi().lblTextBox[0]->setText(QStringLiteral("Title"));
        StoryUi().lblTextBox[6]->setText(QStringLiteral("Text"));
        DisplayUi().SSTabDisplay->setCurrentIndex(kTabImages);
        // The saved hook is restored in TearDown; meanwhile views shown are recorded in views_.
        savedShowView_ = editorHooks().ShowView;
        editorHooks().ShowView = [this](const QString& view) { views_ << view; };
        OpenWindow();
    }

public:
    void TearDown() override {
        // The window is destroyed first, while the hook and form settings are still as it left
        // them.
        ftp_.reset();
        editorHooks().ShowView = savedShowView_;
        ResetFormSettings();
        StoryWindowTest::TearDown();
    }

    void OpenWindow() {
        ftp_ = std::make_unique<frmFTP>();
        // Counts close-box rejections; the cancel test checks that one close arrives after the
        // run.
        QObject::connect(ftp_.get(), &QDialog::rejected, [this] { ++closed_; });
    }

    QString Stories() const { return scratch_.Path(QStringLiteral("stories")); }
    QString InStories(const QString& name) const { return Stories() + u'/' + name; }
    QString Staged(const QString& name) const { return gSendFolder + name; }

    QString WriteStory(const QString& name, const StoryFile& story) {
        const QString path = InStories(name);
        WriteBytes(path, story.Xml());
        return path;
    }
    // A photo or file of that many bytes in the stories folder, and its href.
    QString Attachment(const QString& name, int bytes) {
        // The content is that many 'x' bytes, and the returned href points at the file in the
        // stories folder.
        WriteBytes(InStories(name), QByteArray(bytes, 'x'));
        return FileHref(InStories(name));
    }

    // Stages a story through Add with the file dialog answered.
    void Add(const QString& path) {
        // The next file dialog returns this path, so Add stages this story.
        prompts_.AnswerPath(path);
        ftp_->cmdAddStory_Click();
    }

    QStringList TopNodes() const {
        QStringList texts;
        for (int i = 0; i < ftp_->treeUpload->topLevelItemCount(); ++i) texts << ftp_->treeUpload->topLevelItem(i)->text(0);
        return texts;
    }

    std::unique_ptr<frmFTP> ftp_;
    QStringList views_;
    int closed_ = 0;
    std::function<void(const QString&)> savedShowView_;
};

}  // namespace qb::test
