/*
 * Checks the interface and message catalogues against the configuration reader: each text row is
 * read with a missing, an empty and a blank element, and its variable and first caption are
 * compared with what Expected derives from the row's read policy. Switch rows are read with
 * attribute values that differ only in case or spacing, control names are looked up on the main
 * window, and the built-in defaults are matched both ways against reference tables. The fixture
 * builds the main window before each test so captions and visibility can be read.
 */
#include "texts_test_fixture.h"

#include "texts/text_catalogue.h"

namespace qb {
namespace {

using test::TextsTest;

// The three ways a configuration leaves a text out or nearly so.
enum class Given { Missing, Empty, Blank };

// Put in a row's variable before each read, so a kept earlier text can be told apart from a
// default or an empty string.
const QString kEarlier = QStringLiteral("earlier");

// Missing gives no markup; a row without attribute gets element text, one with an attribute a
// self-closing element. Blank on "AddLabel" gives "<AddLabel> </AddLabel>", Empty on key
// "EditionMultipleClipboard" with attribute "Copy" gives <EditionMultipleClipboard Copy=""/>.
QString ElementFor(const InterfaceRow& row, Given given) {
    const QString value = given == Given::Blank ? QStringLiteral(" ") : QString();
    if (given == Given::Missing) return {};
    if (row.attribute.isEmpty()) return QStringLiteral("<%1>%2</%1>").arg(row.key, value);
    return QStringLiteral("<%1 %2=\"%3\"/>").arg(row.key, row.attribute, value);
}

// What a text row leaves in its variable and its first caption control.
struct Outcome {
    QString text;
    QString caption;
};

// A blank is kept as written in both variable and caption whatever the policy. Otherwise Text
// gives the default and shows it unless it is empty, KeepText keeps the earlier text, and
// PresetText gives the default only when the element is missing and an empty string when it is
// empty; only Text with a default changes the caption.
Outcome Expected(const InterfaceRow& row, Given given, const QString& captionBefore) {
    if (given == Given::Blank) return {QStringLiteral(" "), QStringLiteral(" ")};
    switch (row.read) {
    case ReadPolicy::Text:
        return {row.defaultText, row.defaultText.isEmpty() ? captionBefore : row.defaultText};
    case ReadPolicy::KeepText:
        return {kEarlier, captionBefore};
    case ReadPolicy::PresetText:
        return {given == Given::Missing ? row.defaultText : QString(), captionBefore};
    }
    // Reached only if the row's policy is none of the three cases above.
    return {};
}

class TextCatalogue : public TextsTest {
protected:
    void SetUp() override {
        TextsTest::SetUp();
        // After the base set-up, so the window is built on freshly reset texts.
        MakeWindow();
    }
};

TEST_F(TextCatalogue, EveryTextRowGivesItsDefaultOrKeepsForMissingEmptyAndBlankElements) {
    for (const InterfaceRow& row : InterfaceCatalogue()) {
        if (row.kind != InterfaceRow::Kind::Text) continue;
        for (Given given : {Given::Missing, Given::Empty, Given::Blank}) {
            // A null target is a row that only sets captions, so only the caption is checked.
            if (row.target != nullptr) *row.target = kEarlier;
            // Read before the configuration is applied, as the unchanged caption that Expected may
            // return.
            const QString captionBefore = row.captions.isEmpty() ? QString() : ControlCaption(row.captions.first());
            ReadInterface(ElementFor(row, given));

            Outcome expected = Expected(row, given, captionBefore);
            // The tip-of-the-day window title is set from the menu item, so its expected text is
            // that item's caption after the read.
            if (row.target == &gTxtTipOfTheDay && given != Given::Blank)
                expected.text = Caption("mnuTipOfTheDay");  // the window title follows the menu item
            // The case number is 0 for Missing, 1 for Empty and 2 for Blank.
            const std::string where = (row.key + u' ' + row.attribute + QStringLiteral(" case ") +
                                       QString::number(int(given))).toStdString();
            if (row.target != nullptr) EXPECT_EQ(*row.target, expected.text) << where;
            if (!row.captions.isEmpty()) {
                EXPECT_EQ(ControlCaption(row.captions.first()), expected.caption) << where;
                // Every copy control must show the same caption as the first caption control.
                for (const QString& copy : row.copies)
                    EXPECT_EQ(ControlCaption(copy), ControlCaption(row.captions.first())) << where << " copy " << copy.toStdString();
            }
        }
    }
}

TEST_F(TextCatalogue, EveryControlItNamesExistsOnTheMainWindow) {
    for (const InterfaceRow& row : InterfaceCatalogue()) {
        for (const QStringList* names : {&row.captions, &row.copies, &row.shows, &row.hides}) {
            for (const QString& name : *names)
                EXPECT_TRUE(ControlExists(name)) << row.key.toStdString() << ": " << name.toStdString();
        }
    }
}

// Switch values: "false" and "true" act only as written, in lower case.
TEST_F(TextCatalogue, EverySwitchActsOnlyOnItsExactWord) {
    // The null value stands for an absent attribute; the others vary only by case or a leading
    // space.
    const QStringList values = {QString(), QStringLiteral("false"), QStringLiteral("False"), QStringLiteral("true"),
                                QStringLiteral("TRUE"), QStringLiteral(" false")};
    for (const InterfaceRow& row : InterfaceCatalogue()) {
        if (row.kind != InterfaceRow::Kind::Switch) continue;
        for (const QString& value : values) {
            // The flag and all controls start on, so a switch that turns them off is visible.
            bool flagBefore = true;
            if (row.flag != nullptr) *row.flag = flagBefore;
            for (const QStringList* names : {&row.shows, &row.hides})
                SetControlsVisible(*names, true);

            const QString attribute = value.isNull() ? QString() : QStringLiteral("%1=\"%2\"").arg(row.attribute, value);
            // A row with no key is an attribute of the Interface element itself, passed as
            // ReadInterface's second argument.
            if (row.key.isEmpty())
                ReadInterface(QString(), attribute);
            else
                ReadInterface(QStringLiteral("<%1 %2/>").arg(row.key, attribute));

            // OnWhenTrue switches on only for exactly "true"; any other switch is on unless the
            // value is exactly "false". "False" is off under OnWhenTrue and on otherwise; an
            // absent attribute is off under OnWhenTrue and on otherwise.
            const bool on = row.switching == SwitchPolicy::OnWhenTrue ? value == u"true" : value != u"false";
            const std::string where = (row.key + u' ' + row.attribute + QStringLiteral("=\"") + value + u'"').toStdString();
            if (row.flag != nullptr) EXPECT_EQ(*row.flag, on) << where;
            for (const QString& name : row.shows)
                EXPECT_EQ(ControlVisible(name), on) << where << ' ' << name.toStdString();
            for (const QString& name : row.hides)
                EXPECT_EQ(ControlVisible(name), on) << where << ' ' << name.toStdString();  // left shown when on
        }
    }
}

// DisplayLockMetadata clears gLockMetadata with "false" and leaves it false with "true", and
// "false" also hides its menu item.
TEST_F(TextCatalogue, AClearingSwitchNeverSetsItsFlag) {
    gLockMetadata = false;
    ReadInterface(QStringLiteral("<DisplayLockMetadata Visible=\"true\"/>"));
    EXPECT_FALSE(gLockMetadata);
    gLockMetadata = true;
    ReadInterface(QStringLiteral("<DisplayLockMetadata Visible=\"false\"/>"));
    EXPECT_FALSE(gLockMetadata);
    EXPECT_FALSE(Visible("mnuDisplayLockMetadata"));
}

// ---- Built-in defaults, as the configuration's reference gives them ---------------------------

struct KeyDefault {
    // An element name, with the attribute after a dot where the text is an attribute.
    const char* key;
    const char* text;
};

// Every text of the Interface section that has a default, by key (an attribute after a dot).
const KeyDefault kInterfaceDefaults[] = {
    {"EditionMultipleClipboard", "Multiple clipboard"},
    {"EditionMultipleClipboard.ToolTipText", "Drag and drop to and from multiple clipboard."},
    {"EditionMultipleClipboard.Copy", "Copy to multiple clipboard"},
    {"EditionMultipleClipboard.Sorted", "Sorted texts"},
    {"DisplayImages", "Display Images"},
    {"SearchAndReplaceText", "Search and replace"},
    {"ToolsSpellCheckerNotInDictionary", "Not in dictionary:"},
    {"ToolsSpellCheckerIgnore", "Ignore"},
    {"ToolsSpellCheckerIgnoreAll", "Ignore all"},
    {"ToolsSpellCheckerStop", "Stop"},
    {"ToolsSynonyms", "Synonyms for: ###"},
    {"ToolsSynonyms.File", "Synonyms.txt"},
    {"ToolsConfigurationQuillbox", "Select Quillbox configuration file"},
    {"ToolsConfigurationTipOfTheDay", "Select 'Tip of the Day' configuration file"},
    {"ToolsWaitingStories", "Waiting stories"},
    {"ToolsReceivedStories", "Received stories"},
    {"ToolsReceivedImages", "Received photos"},
    {"ToolsReceivedOtherFiles", "Received other files"},
    {"ExportXSL", "Export XSL transformation:"},
    {"AddLabel", "Add"},
    {"RemoveLabel", "Remove"},
    {"RemoveAllLabel", "Remove all"},
    {"ReplaceLabel", "Replace"},
    {"ItemAlreadyInList", "already in list"},
    {"ModifyLabel", "Modify"},
    {"ImageRemove", "Remove image"},
    {"ImageOpen", "Open image"},
    {"OtherFileRemove", "Remove file"},
    {"ImagesToolTipText", "Enter key to add / Del key to delete"},
    {"OtherFilesToolTipText", "Enter key to add / Del key to delete"},
    {"TotalChars", "Total chars"},
    {"TooMuchChars", "too much chars: ###"},
    {"NotEnoughChars", "missing ### chars"},
    {"SelectedChars", "Selected chars="},
    {"SelectedWords", "Selected words="},
    {"SelectedBookmarks", "Bookmarks selected"},
    {"ImagesRequiredLabel", "Number of required photos:"},
    {"MinLabel", "Min."},
    {"MaxLabel", "Max."},
    {"NotDefined", "Not defined"},
    {"NoImage", "No photo for this form"},
    {"UploadTo", "Send to..."},
    {"UploadControl", "Control document"},
    {"UploadNoControl", "Do not control document"},
    {"IPTCObjectName", "Object Name"},
    {"IPTCEditStatus", "Edit Status"},
    {"IPTCUrgency", "Urgency"},
    {"IPTCCategory", "Category"},
    {"IPTCSupplementalCategory", "Supplemental Category"},
    {"IPTCFixtureIdentifier", "Fixture Identifier"},
    {"IPTCKeywords", "Keywords"},
    {"IPTCReleaseDate", "Release Date"},
    {"IPTCReleaseTime", "Release Time"},
    {"IPTCSpecialInstructions", "Special Instructions"},
    {"IPTCReferenceService", "Reference Service"},
    {"IPTCReferenceDate", "Reference Date"},
    {"IPTCReferenceNumber", "Reference Number"},
    {"IPTCDateCreated", "Date Created"},
    {"IPTCTimeCreated", "Time Created"},
    {"IPTCOriginatingProgram", "Originating Program"},
    {"IPTCProgramVersion", "Program Version"},
    {"IPTCObjectCycle", "Object Cycle"},
    {"IPTCByline", "Byline"},
    {"IPTCBylineTitle", "Byline Title"},
    {"IPTCCity", "City"},
    {"IPTCProvinceState", "Province/State"},
    {"IPTCCountryCode", "Country Code"},
    {"IPTCCountryName", "Country Name"},
    {"IPTCOriginalTransmissionReference", "Original Transmission Reference"},
    {"IPTCHeadline", "Headline"},
    {"IPTCCredit", "Credit"},
    {"IPTCSource", "Source"},
    {"IPTCCopyrightNotice", "Copyright Notice"},
    {"IPTCContact", "Contact"},
    {"IPTCCaptionAbstract", "Caption/Abstract"},
    {"IPTCLocalCaption", "Local Caption"},
    {"IPTCWriter", "Writer"},
    {"IPTCImageType", "Image Type"},
    {"ClearLogsConfirm", "Confirm Logs clearing"},
    // The news list's column headers: without them a newsroom that configures no texts saw a list
    // of blank headers.
    {"NewsDateTime", "Date and time"},
    {"NewsHeadLine", "Headline"},
    {"NewsSlugLine", "Slug"},
    {"NewsCategory", "Category"},
    {"NewsPriority", "Priority"},
    {"NewsRevision", "Revision"},
    {"NewsWordCount", "Word count"},
};

// take removes each match, so a catalogue row with no table entry fails the assertion, and entries
// left over at the end are defaults the table lists but no row gives.
TEST_F(TextCatalogue, InterfaceDefaultsAreTheReferenceTextsAndNoOthers) {
    QHash<QString, QString> expected;
    for (const KeyDefault& entry : kInterfaceDefaults)
        expected.insert(QString::fromLatin1(entry.key), QString::fromUtf8(entry.text));
    for (const InterfaceRow& row : InterfaceCatalogue()) {
        if (row.kind != InterfaceRow::Kind::Text || row.defaultText.isEmpty()) continue;
        // For example "EditionMultipleClipboard.ToolTipText".
        const QString name = row.attribute.isEmpty() ? row.key : row.key + u'.' + row.attribute;
        ASSERT_TRUE(expected.contains(name)) << "default not in the reference: " << name.toStdString();
        EXPECT_EQ(row.defaultText, expected.take(name)) << name.toStdString();
    }
    EXPECT_TRUE(expected.isEmpty()) << "defaults missing: " << expected.keys().join(u' ').toStdString();
}

// Every message of the Messages section, in reading order, with its default.
const KeyDefault kMessageDefaults[] = {
#include "message_defaults.inc"
};

TEST_F(TextCatalogue, MessagesAreReadInOrderWithTheReferenceDefaults) {
    const std::vector<MessageRow>& rows = MessageCatalogue();
    // Sizes are compared first so every index below is in range of both.
    ASSERT_EQ(rows.size(), std::size(kMessageDefaults));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].key, QString::fromLatin1(kMessageDefaults[i].key)) << i;
        EXPECT_EQ(rows[i].defaultText, QString::fromUtf8(kMessageDefaults[i].text)) << rows[i].key.toStdString();
    }
    // The variables hold their defaults before any configuration is read.
    EXPECT_EQ(gMsgInvalidStory, QStringLiteral("Invalid story (not generated by Quillbox)"));
    // A backslash and the letter n, not a line break.
    EXPECT_EQ(gMsgStatusNotUsable, QStringLiteral("Story status: ###") + u'\\' + u'n' + QStringLiteral("Confirm sending"));
}

// Unlike interface texts, a message gets its default for both a missing and an empty element, and
// only a blank is kept.
TEST_F(TextCatalogue, EveryMessageGivesItsDefaultForMissingAndEmptyElementsAndKeepsABlank) {
    for (const MessageRow& row : MessageCatalogue()) {
        for (Given given : {Given::Missing, Given::Empty, Given::Blank}) {
            *row.target = kEarlier;
            const QString element = given == Given::Missing ? QString()
                                    : given == Given::Empty ? QStringLiteral("<%1/>").arg(row.key)
                                                            : QStringLiteral("<%1> </%1>").arg(row.key);
            // The Messages section is always present, so for Missing the message is absent from a
            // section that exists and gets its default rather than keeping the earlier text.
            Read(QStringLiteral("<Messages>%1</Messages>").arg(element));
            EXPECT_EQ(*row.target, given == Given::Blank ? QStringLiteral(" ") : row.defaultText)
                << row.key.toStdString() << " case " << int(given);
        }
    }
}

}  // namespace
}  // namespace qb
