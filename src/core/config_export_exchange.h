#pragma once

#include <QString>

#include <array>

#include "core/globals.h"

namespace qb {

class XmlNode;

// Settings of the six exchange formats, from the children of ExportFormats: EditWorksQTrans,
// MileniumInsert, QuillboxML, NewsML, NITF and RSS. Defaults in the comments apply when the
// format's element is present; at program start, and for a format the section leaves out, every
// text is empty, every flag False and every number 0.

// ---- EditWorks QTrans --------------------------------------------------------------------------
extern QString gEditWorksRootDB;                 // "": RootDB text, start of the database path
extern bool gEditWorksIncludePublication;        // True: RootDB IncludePublication
extern bool gEditWorksIncludeSubSection;         // True: RootDB IncludeSubSection
extern bool gEditWorksSubSectionInComment;       // False: RootDB SubSectionInComment (date comment line)
extern bool gEditWorksSubSectionInComment2;      // always equal to the one above (sub-section comment line)
extern bool gEditWorksAccentsInPath;             // True: RootDB AccentsInPath
extern QString gEditWorksSuffixClassification;   // "": RootDB SuffixClassification
extern QString gEditWorksPrefixSection;          // "": RootDB PrefixSection
extern QString gEditWorksComment;                // ""
extern QString gEditWorksSubSectionAsTextBox;    // ""
extern QString gEditWorksTaxonomy;               // "": xfTaxonomy
extern std::array<QString, 4> gEditWorksKeywords;  // "": xfKeywords1 to xfKeywords4
extern std::array<QString, kStoryPartCount> gEditWorksTextBox;  // "": TextBox1 to TextBox7
// CaptionElement and CreditElement, each split in two: the element part keeps the text up to and
// including its first "/", the parent part the text from its first ":" on ("" without ":").
extern QString gEditWorksCaptionElement;
extern QString gEditWorksCaptionParent;
extern QString gEditWorksCreditElement;
extern QString gEditWorksCreditParent;
extern QString gEditWorksStyleText;              // ""
extern QString gEditWorksStyleInter1;            // ""
extern QString gEditWorksStyleInter2;            // ""
extern QString gEditWorksStyleInter3;            // ""
extern QString gEditWorksStyleSignature;         // ""

// ---- Milenium insert ---------------------------------------------------------------------------
extern QString gMileniumPublication;             // ""
extern QString gMileniumSection;                 // ""
extern int gMileniumSectionLevel;                // 2: Section Level; 2 general, 3 local, other none
extern QString gMileniumClassification;          // ""
extern QString gMileniumStory;                   // ""
extern QString gMileniumStoryName;               // ""
extern QString gMileniumExpirationDate;          // ""
extern int gMileniumAddToPublicationDate;        // 15: ExpirationDate AddToPublicationDate, days
extern QString gMileniumForm;                    // ""
extern QString gMileniumAuthor;                  // ""
extern QString gMileniumTaxonomy;                // ""
extern std::array<QString, kStoryPartCount> gMileniumTextBox;  // "": TextBox1 to TextBox7
extern QString gMileniumSignature;               // ""
extern QString gMileniumImage;                   // ""
extern QString gMileniumCaptionElement;          // ""

// ---- The story's own XML, NewsML, NITF ---------------------------------------------------------
// The three TextML flags: a workflow send in that format also stores the export in the TextML
// export document base. The FTP send window clears them before its own exports.
extern bool gQuillboxMLTextML;                   // False
extern bool gNewsMLTextML;                       // False
extern QString gNewsMLCatalog;                   // kDefaultNewsMLCatalog when empty
extern QString gNewsMLProviderId;                // kDefaultNewsMLProviderId when empty
extern QString gNewsMLProvider;                  // "Ardenvale Works" when empty
extern QString gNewsMLLanguage;                  // "en" when empty
extern QString gNewsMLImagesDirectory;           // "": ImagesDirectory text
extern QString gNewsMLImagesRelativePath;        // "": ImagesDirectory RelativePath
// Role of each story part in a NewsML document: MappingTextBox1 to 7 where configured; the
// Story section later gives every entry still empty the part's name.
extern std::array<QString, kStoryPartCount> gNewsMLMappingTextBox;
extern bool gNITFTextML;                         // False
extern QString gNITFCopyrightHolder;             // "": copyrite.holder

// ---- RSS ---------------------------------------------------------------------------------------
extern QString gRSSChannelTitle;
extern QString gRSSChannelLink;
extern QString gRSSChannelDescription;
extern QString gRSSChannelLanguage;
extern QString gRSSChannelManagingEditor;
extern QString gRSSChannelWebMaster;
extern QString gRSSChannelCategory;
extern QString gRSSChannelDocs;
extern QString gRSSChannelTTL;
extern QString gRSSChannelImageURL;

inline const QString kDefaultNewsMLCatalog = QStringLiteral("https://newsml.newsagency.example/catalogs/NewsMLCatalog.xml");
inline const QString kDefaultNewsMLProviderId = QStringLiteral("ardenvale-works.example");

// Each reads its element of ExportFormats when present; absent, it changes nothing.
void ParseEditWorksQTrans(const XmlNode& exportFormats);
void ParseMileniumInsert(const XmlNode& exportFormats);
void ParseQuillboxML(const XmlNode& exportFormats);
void ParseNewsML(const XmlNode& exportFormats);
void ParseNITF(const XmlNode& exportFormats);
void ParseRSS(const XmlNode& exportFormats);

// Puts back, at the start of each load, the NewsML roles that the configuration itself gave, so
// that the story-part names of an earlier configuration never stand in for a role.
void StartNewsMLMapping();

void ResetExchangeExportSettings();

}  // namespace qb
