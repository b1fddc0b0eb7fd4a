/*
 * Holds the settings of the exchange export formats (EditWorks QTrans, Milenium insert,
 * QuillboxML, NewsML, NITF and RSS) as program-wide variables, and fills them from the
 * ExportFormats element. Each Parse function looks up its format's child element and returns at
 * once when it is missing, so the values stay as ResetExchangeExportSettings left them.
 * QuillboxML, NewsML and NITF clear their TextML flag before the lookup. The NewsML roles are kept
 * twice, so StartNewsMLMapping can restore the configured roles after story parts were added.
 */
#include "core/config_export_exchange.h"

#include "core/config_reading.h"

#include <initializer_list>

namespace qb {

QString gEditWorksRootDB;
bool gEditWorksIncludePublication;
bool gEditWorksIncludeSubSection;
bool gEditWorksSubSectionInComment;
// Set to the same value as gEditWorksSubSectionInComment when RootDB is read.
bool gEditWorksSubSectionInComment2;
bool gEditWorksAccentsInPath;
QString gEditWorksSuffixClassification;
QString gEditWorksPrefixSection;
QString gEditWorksComment;
QString gEditWorksSubSectionAsTextBox;
QString gEditWorksTaxonomy;
// xfKeywords1 to xfKeywords4, in entries 0 to 3.
std::array<QString, 4> gEditWorksKeywords;
// TextBox1 up to TextBox<kStoryPartCount>, one per story part.
std::array<QString, kStoryPartCount> gEditWorksTextBox;
QString gEditWorksCaptionElement;
// The CaptionElement text from its colon on, colon included; empty when there is no colon.
QString gEditWorksCaptionParent;
QString gEditWorksCreditElement;
QString gEditWorksCreditParent;
QString gEditWorksStyleText;
QString gEditWorksStyleInter1;
QString gEditWorksStyleInter2;
QString gEditWorksStyleInter3;
QString gEditWorksStyleSignature;

QString gMileniumPublication;
QString gMileniumSection;
// Read from Section's Level attribute, with 2 as the default handed to StrictNumberFromText; 0
// after a reset.
int gMileniumSectionLevel;
QString gMileniumClassification;
QString gMileniumStory;
QString gMileniumStoryName;
QString gMileniumExpirationDate;
// Read from ExpirationDate's AddToPublicationDate attribute, with a default of 15.
int gMileniumAddToPublicationDate;
QString gMileniumForm;
QString gMileniumAuthor;
QString gMileniumTaxonomy;
std::array<QString, kStoryPartCount> gMileniumTextBox;
QString gMileniumSignature;
QString gMileniumImage;
QString gMileniumCaptionElement;

bool gQuillboxMLTextML;
bool gNewsMLTextML;
QString gNewsMLCatalog;
QString gNewsMLProviderId;
QString gNewsMLProvider;
QString gNewsMLLanguage;
QString gNewsMLImagesDirectory;
QString gNewsMLImagesRelativePath;
// Roles per story part; StartNewsMLMapping rebuilds it from configuredNewsMLMapping.
std::array<QString, kStoryPartCount> gNewsMLMappingTextBox;
bool gNITFTextML;
QString gNITFCopyrightHolder;

QString gRSSChannelTitle;
QString gRSSChannelLink;
QString gRSSChannelDescription;
QString gRSSChannelLanguage;
QString gRSSChannelManagingEditor;
QString gRSSChannelWebMaster;
QString gRSSChannelCategory;
QString gRSSChannelDocs;
QString gRSSChannelTTL;
QString gRSSChannelImageURL;

namespace {

// The NewsML roles as the configuration gave them, apart from the story-part names that the
// Story section later adds to gNewsMLMappingTextBox.
std::array<QString, kStoryPartCount> configuredNewsMLMapping;

// A setting held in the text of a child element of the format's element; "" when missing.
struct TextSetting {
    // Element name as Latin-1 text, turned into a QString when read.
    const char* element;
    // Variable that receives the text; each ReadTexts call overwrites it, whether the element is
    // present or not.
    QString* target;
};

void ReadTexts(const XmlNode& format, std::initializer_list<TextSetting> settings) {
    for (const TextSetting& setting : settings) {
        *setting.target = ChildText(format, QString::fromLatin1(setting.element));
    }
}

// Elements numbered from 1 (prefix & n) into entries numbered from 0.
template <std::size_t N>
void ReadNumberedTexts(const XmlNode& format, const QString& prefix, std::array<QString, N>& targets) {
    // For N = 4 and prefix "xfKeywords", the elements xfKeywords1 to xfKeywords4 fill entries 0 to
    // 3; missing elements leave their entries empty.
    for (std::size_t n = 1; n <= N; ++n) {
        targets[n - 1] = ChildText(format, prefix + QString::number(n));
    }
}

// "element/…:parent": what the writer puts before and after an image's number.
void SplitImageElement(const QString& text, QString& element, QString& parent) {
    element = text;
    parent.clear();
    // Empty text leaves both empty.
    if (text.isEmpty()) return;
    const qsizetype colon = text.indexOf(u':');
    if (colon >= 0) parent = text.mid(colon);
    const qsizetype slash = text.indexOf(u'/');
    if (slash >= 0) element = text.left(slash + 1);
}

// The element's own text goes to gEditWorksRootDB. Its flags and prefixes are read from the same
// element, with the defaults passed here: true, true, false, true.
void ReadEditWorksRootDB(const XmlNode& format) {
    const XmlNode rootDB = ChildElement(format, QStringLiteral("RootDB"));
    gEditWorksRootDB = rootDB.text();
    gEditWorksIncludePublication = ReadFlag(rootDB, QStringLiteral("IncludePublication"), true);
    gEditWorksIncludeSubSection = ReadFlag(rootDB, QStringLiteral("IncludeSubSection"), true);
    gEditWorksSubSectionInComment = ReadFlag(rootDB, QStringLiteral("SubSectionInComment"), false);
    // The second flag starts as a copy of the first; nothing in this reading sets it apart.
    gEditWorksSubSectionInComment2 = gEditWorksSubSectionInComment;
    gEditWorksAccentsInPath = ReadFlag(rootDB, QStringLiteral("AccentsInPath"), true);
    gEditWorksSuffixClassification = AttributeText(rootDB, QStringLiteral("SuffixClassification"));
    gEditWorksPrefixSection = AttributeText(rootDB, QStringLiteral("PrefixSection"));
}

// defaultValue goes to StrictNumberFromText along with the attribute text.
int ReadStrictNumber(const XmlNode& format, const QString& element, const QString& attribute, int defaultValue) {
    return StrictNumberFromText(AttributeText(ChildElement(format, element), attribute), defaultValue);
}

}  // namespace

void ParseEditWorksQTrans(const XmlNode& exportFormats) {
    const XmlNode format = ChildElement(exportFormats, QStringLiteral("EditWorksQTrans"));
    // A missing element leaves every EditWorks variable as it was, which after ResetExportSettings
    // means empty or false.
    if (format.isNull()) return;
    ReadEditWorksRootDB(format);
    ReadTexts(format, {{"Comment", &gEditWorksComment},
                       {"SubSectionAsTextBox", &gEditWorksSubSectionAsTextBox},
                       {"xfTaxonomy", &gEditWorksTaxonomy}});
    ReadNumberedTexts(format, QStringLiteral("xfKeywords"), gEditWorksKeywords);
    ReadNumberedTexts(format, QStringLiteral("TextBox"), gEditWorksTextBox);
    // The caption and credit settings are split into element and parent by SplitImageElement.
    SplitImageElement(ChildText(format, QStringLiteral("CaptionElement")), gEditWorksCaptionElement,
                      gEditWorksCaptionParent);
    SplitImageElement(ChildText(format, QStringLiteral("CreditElement")), gEditWorksCreditElement,
                      gEditWorksCreditParent);
    ReadTexts(format, {{"StyleText", &gEditWorksStyleText},
                       {"StyleInter1", &gEditWorksStyleInter1},
                       {"StyleInter2", &gEditWorksStyleInter2},
                       {"StyleInter3", &gEditWorksStyleInter3},
                       {"StyleSignature", &gEditWorksStyleSignature}});
}

void ParseMileniumInsert(const XmlNode& exportFormats) {
    const XmlNode format = ChildElement(exportFormats, QStringLiteral("MileniumInsert"));
    if (format.isNull()) return;
    ReadTexts(format, {{"Publication", &gMileniumPublication},
                       {"Section", &gMileniumSection},
                       {"Classification", &gMileniumClassification},
                       {"Story", &gMileniumStory},
                       {"StoryName", &gMileniumStoryName},
                       {"ExpirationDate", &gMileniumExpirationDate},
                       {"Form", &gMileniumForm},
                       {"Author", &gMileniumAuthor},
                       {"Taxonomy", &gMileniumTaxonomy},
                       {"Signature", &gMileniumSignature},
                       {"Image", &gMileniumImage},
                       {"CaptionElement", &gMileniumCaptionElement}});
    // Section and ExpirationDate give texts above, and numbers here from attributes of the same
    // elements.
    gMileniumSectionLevel = ReadStrictNumber(format, QStringLiteral("Section"), QStringLiteral("Level"), 2);
    gMileniumAddToPublicationDate =
        ReadStrictNumber(format, QStringLiteral("ExpirationDate"), QStringLiteral("AddToPublicationDate"), 15);
    ReadNumberedTexts(format, QStringLiteral("TextBox"), gMileniumTextBox);
}

void ParseQuillboxML(const XmlNode& exportFormats) {
    // Cleared before the lookup, so a configuration without QuillboxML turns TextML off even
    // without a reset.
    gQuillboxMLTextML = false;
    const XmlNode format = ChildElement(exportFormats, QStringLiteral("QuillboxML"));
    if (format.isNull()) return;
    gQuillboxMLTextML = ReadFlag(format, QStringLiteral("TextML"), false);
}

void ParseNewsML(const XmlNode& exportFormats) {
    gNewsMLTextML = false;
    const XmlNode format = ChildElement(exportFormats, QStringLiteral("NewsML"));
    if (format.isNull()) return;
    gNewsMLTextML = ReadFlag(format, QStringLiteral("TextML"), false);
    // Each of these four reads is handed a default: the two constants, a provider name and "en".
    gNewsMLCatalog = ChildTextOr(format, QStringLiteral("Catalog"), kDefaultNewsMLCatalog);
    gNewsMLProviderId = ChildTextOr(format, QStringLiteral("ProviderId"), kDefaultNewsMLProviderId);
    gNewsMLProvider = ChildTextOr(format, QStringLiteral("Provider"), QStringLiteral("Ardenvale Works"));
    gNewsMLLanguage = ChildTextOr(format, QStringLiteral("Language"), QStringLiteral("en"));
    const XmlNode images = ChildElement(format, QStringLiteral("ImagesDirectory"));
    gNewsMLImagesDirectory = images.text();
    gNewsMLImagesRelativePath = AttributeText(images, QStringLiteral("RelativePath"));
    // Parts are numbered from 1 in the element names, so MappingTextBox1 is part 0. An empty role
    // is skipped, so both arrays keep what that entry held, which is empty after a reset.
    for (int part = 0; part < kStoryPartCount; ++part) {
        const QString role = ChildText(format, QStringLiteral("MappingTextBox") + QString::number(part + 1));
        if (role.isEmpty()) continue;
        // The configured copy is what StartNewsMLMapping later restores.
        configuredNewsMLMapping[part] = role;
        gNewsMLMappingTextBox[part] = role;
    }
}

void ParseNITF(const XmlNode& exportFormats) {
    gNITFTextML = false;
    const XmlNode format = ChildElement(exportFormats, QStringLiteral("NITF"));
    if (format.isNull()) return;
    gNITFTextML = ReadFlag(format, QStringLiteral("TextML"), false);
    gNITFCopyrightHolder = ChildText(format, QStringLiteral("copyrite.holder"));
}

void ParseRSS(const XmlNode& exportFormats) {
    const XmlNode format = ChildElement(exportFormats, QStringLiteral("RSS"));
    if (format.isNull()) return;
    ReadTexts(format, {{"ChannelTitle", &gRSSChannelTitle},
                       {"ChannelLink", &gRSSChannelLink},
                       {"ChannelDescription", &gRSSChannelDescription},
                       {"ChannelLanguage", &gRSSChannelLanguage},
                       {"ChannelManagingEditor", &gRSSChannelManagingEditor},
                       {"ChannelWebMaster", &gRSSChannelWebMaster},
                       {"ChannelCategory", &gRSSChannelCategory},
                       {"ChannelDocs", &gRSSChannelDocs},
                       {"ChannelTTL", &gRSSChannelTTL},
                       {"ChannelImageURL", &gRSSChannelImageURL}});
}

// Undoes additions to gNewsMLMappingTextBox, leaving only the configured roles; before any NewsML
// read the roles are empty.
void StartNewsMLMapping() {
    gNewsMLMappingTextBox = configuredNewsMLMapping;
}

// Texts become empty, flags false, numbers 0 and arrays empty. The defaults of 2, 15 and the true
// flags come only from reading a format element that is present.
void ResetExchangeExportSettings() {
    for (QString* text : {&gEditWorksRootDB, &gEditWorksSuffixClassification, &gEditWorksPrefixSection,
                          &gEditWorksComment, &gEditWorksSubSectionAsTextBox, &gEditWorksTaxonomy,
                          &gEditWorksCaptionElement, &gEditWorksCaptionParent, &gEditWorksCreditElement,
                          &gEditWorksCreditParent, &gEditWorksStyleText, &gEditWorksStyleInter1,
                          &gEditWorksStyleInter2, &gEditWorksStyleInter3, &gEditWorksStyleSignature,
                          &gMileniumPublication, &gMileniumSection, &gMileniumClassification, &gMileniumStory,
                          &gMileniumStoryName, &gMileniumExpirationDate, &gMileniumForm, &gMileniumAuthor,
                          &gMileniumTaxonomy, &gMileniumSignature, &gMileniumImage, &gMileniumCaptionElement,
                          &gNewsMLCatalog, &gNewsMLProviderId, &gNewsMLProvider, &gNewsMLLanguage,
                          &gNewsMLImagesDirectory, &gNewsMLImagesRelativePath, &gNITFCopyrightHolder,
                          &gRSSChannelTitle, &gRSSChannelLink, &gRSSChannelDescription, &gRSSChannelLanguage,
                          &gRSSChannelManagingEditor, &gRSSChannelWebMaster, &gRSSChannelCategory,
                          &gRSSChannelDocs, &gRSSChannelTTL, &gRSSChannelImageURL}) {
        text->clear();
    }
    for (bool* flag : {&gEditWorksIncludePublication, &gEditWorksIncludeSubSection, &gEditWorksSubSectionInComment,
                       &gEditWorksSubSectionInComment2, &gEditWorksAccentsInPath, &gQuillboxMLTextML,
                       &gNewsMLTextML, &gNITFTextML}) {
        *flag = false;
    }
    gMileniumSectionLevel = 0;
    gMileniumAddToPublicationDate = 0;
    gEditWorksKeywords = {};
    gEditWorksTextBox = {};
    gMileniumTextBox = {};
    // Both mapping copies are emptied, so StartNewsMLMapping after a reset yields no roles.
    configuredNewsMLMapping = {};
    gNewsMLMappingTextBox = {};
}

}  // namespace qb
