// The demonstration program folder that the build places beside the editor (demo/): every XML file
// in it parses, the configuration holds what the loader requires and nothing secret, and the style
// sheet turns a saved story into a readable page. The files are read with libxml2 and libxslt
// directly, the way the program reads them: safely, and ISO-8859-1 read as Windows-1252.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <memory>

#include "support/test_support.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace qb {
namespace {

using test::ReadBytes;

// With no name it returns the demo folder itself; otherwise the name is joined below it, so names
// may include subfolders such as "Help/...".
QString DemoPath(const QString& name = QString()) {
    const QDir demo(test::DemoFolder());
    return name.isEmpty() ? demo.path() : demo.filePath(name);
}

// ---------------------------------------------------------------- libxml2 in small pieces

struct DocFree {
    // Deleter that lets a Doc free its libxml2 tree when it goes out of scope.
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

// xsltFreeStylesheet also frees the document the sheet was parsed from, which is why
// LoadDemoStyleSheet hands its Doc over once parsing succeeds.
struct StyleFree {
    void operator()(xsltStylesheet* style) const { xsltFreeStylesheet(style); }
};
using Style = std::unique_ptr<xsltStylesheet, StyleFree>;

// libxml2 hands out UTF-8 text, so every string read from a tree is decoded that way.
QString FromXml(const xmlChar* text) { return QString::fromUtf8(reinterpret_cast<const char*>(text)); }

// Only the first 200 bytes are searched, read as Latin-1 so every byte maps to one character. The
// declaration must open the file, and without one the capture is empty. The name comes back as
// written, case kept: encoding="ISO-8859-1" gives "ISO-8859-1".
QByteArray DeclaredEncoding(const QByteArray& bytes) {
    static const QRegularExpression declaration(
        QStringLiteral(R"(^<\?xml[^>]*\bencoding\s*=\s*["']([^"']+)["'])"));
    return declaration.match(QString::fromLatin1(bytes.left(200))).captured(1).toLatin1();
}

// Parses without network, entities or DTDs; a document declared ISO-8859-1 holds Windows-1252 bytes.
// On failure the parser's reason and place land in *error.
Doc ParseXml(const QByteArray& bytes, QString* error = nullptr) {
    // Uppercasing lets "iso-8859-1" and "latin1" match as well.
    const QByteArray declared = DeclaredEncoding(bytes).toUpper();
    // Forcing the Windows-1252 converter makes bytes 0x80 to 0x9F decode as that code page's
    // characters instead of control codes. Any other declaration, or none, is left to the parser.
    const char* converter = (declared == "ISO-8859-1" || declared == "LATIN1") ? "WINDOWS-1252" : nullptr;
    // A context of its own keeps the last error readable after a failed read.
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> ctxt(xmlNewParserCtxt(), xmlFreeParserCtxt);
    // XML_PARSE_NONET blocks network fetches, and the two silencing flags stop libxml2 from
    // printing, so a failure is reported only through *error.
    Doc doc(xmlCtxtReadMemory(ctxt.get(), bytes.constData(), int(bytes.size()), nullptr, converter,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    // A null error pointer means the caller only wants the document, so the reason is looked up
    // only when someone will read it.
    if (!doc && error) {
        const xmlError* last = xmlCtxtGetLastError(ctxt.get());
        *error = last ? QStringLiteral("line %1: %2").arg(last->line).arg(QString::fromUtf8(last->message).trimmed())
                      : QStringLiteral("unknown parse error");
    }
    return doc;
}

// A parse failure is recorded as a test failure naming the file and the reason, but the null
// document is still returned so the caller can stop or skip.
Doc ParseDemoXml(const QString& name) {
    QString error;
    Doc doc = ParseXml(ReadBytes(DemoPath(name)), &error);
    if (!doc)
        ADD_FAILURE() << name.toStdString() << ": " << error.toStdString();
    return doc;
}

// The expression runs against the root element unless a context node is given, so a relative path
// like "Messages" means children of the root. The nodes belong to doc and must not outlive it. A
// bad expression, or a result that is not a node set, gives an empty vector.
std::vector<xmlNode*> Nodes(xmlDoc* doc, const char* xpath, xmlNode* context = nullptr) {
    std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> ctxt(xmlXPathNewContext(doc),
                                                                          xmlXPathFreeContext);
    ctxt->node = context ? context : xmlDocGetRootElement(doc);
    std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> result(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath), ctxt.get()), xmlXPathFreeObject);
    std::vector<xmlNode*> nodes;
    if (result && result->nodesetval)
        for (int i = 0; i < result->nodesetval->nodeNr; ++i)
            nodes.push_back(result->nodesetval->nodeTab[i]);
    return nodes;
}

// xmlNodeGetContent joins the text of every descendant, and for an attribute node gives its value;
// the copy it returns must be freed with xmlFree.
QString Text(xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    const QString text = FromXml(content);
    xmlFree(content);
    return text;
}

// Texts of the nodes in document order, one per node, so an attribute path gives one value per
// element that has it.
QStringList Texts(xmlDoc* doc, const char* xpath, xmlNode* context = nullptr) {
    QStringList texts;
    for (xmlNode* node : Nodes(doc, xpath, context))
        texts << Text(node);
    return texts;
}

// An absent attribute gives an empty string, the same as one whose value is empty.
QString Attribute(xmlNode* element, const char* name) {
    xmlChar* value = xmlGetProp(element, reinterpret_cast<const xmlChar*>(name));
    const QString text = value ? FromXml(value) : QString();
    xmlFree(value);
    return text;
}

// ---------------------------------------------------------------- every file of the folder

TEST(DemoFolder, EveryXmlFileParses) {
    // Style sheets (*.xsl) are collected along with XML files, and every subfolder is searched.
    QStringList files;
    QDirIterator it(DemoPath(), {QStringLiteral("*.xml"), QStringLiteral("*.xsl")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(DemoPath()).relativeFilePath(it.next());
    // Paths are relative to the demo folder and sorted, so the lists below compare in exact order
    // and any added or missing file fails the test.
    files.sort();
    // The agency feed's items: twelve current ones and two in its archives.
    const QStringList agency = files.filter(QRegularExpression(QStringLiteral("^Depeches/")));
    EXPECT_EQ(agency.size(), 14);
    EXPECT_EQ(agency.filter(QStringLiteral("Depeches/Archives/")).size(), 2);
    // The stories: the user's own, the archived one, two waiting in the workflow, the tracking copies.
    const QStringList stories = files.filter(QRegularExpression(QStringLiteral("^(Stories|Archives|Redaction)/")));
    EXPECT_EQ(stories, (QStringList{"Archives/kiosque-centenaire.xml", "Redaction/Circuit/Sports/derby-val-brezel.xml",
                                    "Redaction/Circuit/tbrezel/voile-benevoles.xml",
                                    "Redaction/Suivi/Articles/conseil-municipal.xml",
                                    "Redaction/Suivi/Articles/derby-val-brezel.xml",
                                    "Redaction/Suivi/Articles/digue-nord.xml", "Redaction/Suivi/Articles/fete-du-port.xml",
                                    "Redaction/Suivi/Articles/marche-couvert.xml",
                                    "Redaction/Suivi/Articles/regates-du-quai.xml",
                                    "Redaction/Suivi/Articles/voile-benevoles.xml", "Stories/digue-nord.xml",
                                    "Stories/fete-du-port.xml", "Stories/marche-couvert.xml"}));
    // What is neither an agency item nor a story must be exactly the listed configuration, tips
    // and style sheet files; removeOne takes out one copy for each match.
    QStringList others = files;
    for (const QString& item : agency + stories)
        others.removeOne(item);
    EXPECT_EQ(others, (QStringList{"Quillbox-Quotidien.xml", "Quillbox-Sport.xml", "Quillbox-Textes du programme.xml", "Quillbox.xml",
                                   "TipOfTheDay-Quotidien.xml", "TipOfTheDay-Sport.xml", "TipOfTheDay.xml",
                                   "XSLT/Quillbox.xsl"}));
    // SCOPED_TRACE names the file in any failure raised while it is parsed.
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_TRUE(ParseDemoXml(file));
    }
}

// A note run in a part is what the editor puts there for a bookmarked note: the note's stamp,
// which the exports drop, and never words of the story.
TEST(DemoFolder, EveryNoteRunOfAStoryIsTheStampOfItsBookmarkedNote) {
    // Every XML file is parsed again, and only those whose root element is Story are checked.
    QDirIterator it(DemoPath(), {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    int runs = 0;
    while (it.hasNext()) {
        const QString file = QDir(DemoPath()).relativeFilePath(it.next());
        Doc story = ParseDemoXml(file);
        // A file that fails to parse has already been reported by ParseDemoXml and is skipped
        // here.
        if (!story || FromXml(xmlDocGetRootElement(story.get())->name) != QStringLiteral("Story"))
            continue;
        SCOPED_TRACE(file.toStdString());
        // Stamps are the Name attributes of bookmarked notes, and anchors the texts of note
        // elements below any part of Body. Sorting both turns the comparison into equality of
        // multisets: each bookmarked note needs exactly one run, and no run may exist without one.
        QStringList stamps = Texts(story.get(), "Notes/Note[@Bookmark='true']/@Name");
        QStringList anchors = Texts(story.get(), "Body/*//note");
        runs += int(anchors.size());
        stamps.sort();
        anchors.sort();
        EXPECT_EQ(anchors, stamps);
    }
    // Requiring at least one run across all stories keeps the test from passing with nothing
    // checked.
    EXPECT_GE(runs, 1);
}

TEST(DemoFolder, AboutBoxDocumentsArePlainText) {
    for (const char* name : {"History/History.txt", "History/InspirationAndCredits.txt"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = ReadBytes(DemoPath(QString::fromLatin1(name)));
        // More than 100 bytes rules out empty or stub files.
        EXPECT_GT(bytes.size(), 100);
        // ASCII reads the same whatever single-byte code page the about box assumes.
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }));
    }
}

// The help documents are the project's own: two small one-page PDF files that say what the
// demonstration holds, written by tools/make_help_pdfs.py.
TEST(DemoFolder, HelpHoldsTwoSmallPdfDocuments) {
    // Names are sorted, so both documents compare in order and any extra PDF fails the list.
    const QDir help(DemoPath(QStringLiteral("Help")));
    const QStringList documents = help.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    EXPECT_EQ(documents, (QStringList{"Configurations et astuces.pdf", "Guide de demarrage.pdf"}));
    for (const QString& name : documents) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = ReadBytes(help.filePath(name));
        EXPECT_TRUE(bytes.startsWith("%PDF-1.")) << "not a PDF file";
        // Trimming allows trailing line breaks after the end marker.
        EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
        // Each file must stay under 8 KB.
        EXPECT_LT(bytes.size(), 8 * 1024);
        EXPECT_TRUE(bytes.contains("/Producer (Quillbox demonstration)"));
    }
}

// ---------------------------------------------------------------- the configuration

class DemoConfiguration : public ::testing::Test {
protected:
    // The configuration is parsed once for the whole suite. release hands the tree to this raw
    // pointer, and TearDownTestSuite frees it.
    static void SetUpTestSuite() { config_ = ParseDemoXml(QStringLiteral("Quillbox.xml")).release(); }
    static void TearDownTestSuite() {
        xmlFreeDoc(config_);
        config_ = nullptr;
    }
    // A failed parse leaves config_ null; each test then stops here instead of querying a missing
    // document.
    void SetUp() override { ASSERT_NE(config_, nullptr); }

    // Number of nodes the path matches, evaluated from the root element.
    static int Count(const char* xpath) { return int(Nodes(config_, xpath).size()); }
    static inline xmlDoc* config_ = nullptr;
};

TEST_F(DemoConfiguration, DeclaresIso88591AndHoldsWindows1252Bytes) {
    const QByteArray bytes = ReadBytes(DemoPath(QStringLiteral("Quillbox.xml")));
    EXPECT_EQ(DeclaredEncoding(bytes), "ISO-8859-1");

    // Decoding the whole file as UTF-8 must hit an error, which shows at least one byte is not
    // valid UTF-8; the decoded string itself is thrown away.
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)QString(utf8(bytes));
    EXPECT_TRUE(utf8.hasError()) << "the file must hold single-byte text, not UTF-8";
    // The file must not contain any of these five byte values.
    for (uchar unassigned : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_FALSE(bytes.contains(char(unassigned))) << "byte without a Windows-1252 character";

    // Characters that only Windows-1252 has among the bytes 0x80 to 0x9F come back as themselves.
    EXPECT_TRUE(Attribute(xmlDocGetRootElement(config_), "Description").contains(QChar(0x2013)));
    // The XPath literal is written as UTF-8 bytes, the form libxml2 expects. The string is split
    // after the last escape because a hex escape would otherwise swallow the following "e" as
    // another digit.
    EXPECT_EQ(Count("//SubSection[@Name='C\xc5\x93ur de vall\xc3\xa9" "e']"), 1);
    // The typographic apostrophe is another character from the 0x80 to 0x9F range and must come
    // back as U+2019.
    EXPECT_EQ(Texts(config_, "Messages/AskSave"), QStringList{QStringLiteral("Enregistrer l\u2019article en cours")});
}

// Each required path must match at least once below the root. The misplaced list checks that
// Forms, Status and Genre are not top-level sections, and that Keywords and Taxonomy are not under
// Metadata.
TEST_F(DemoConfiguration, HoldsWhatTheLoaderRequiresWhereItLooks) {
    // Sections are looked up among the root's children, except the three that live in Metadata.
    for (const char* xpath : {"FTPTransmission", "FTPTransmission/FTPServer", "ExportFormats", "SMTPTransmission",
                              "Metadata", "Keywords", "Taxonomy", "Metadata/Forms/Form",
                              "Metadata/Status/StatusItem", "Metadata/Genre/GenreItem", "Story", "Publications",
                              "Publications/Publication", "Interface", "Messages"}) {
        SCOPED_TRACE(xpath);
        EXPECT_GE(Count(xpath), 1);
    }
    for (const char* misplaced : {"Forms", "Status", "Genre", "Metadata/Keywords", "Metadata/Taxonomy"}) {
        SCOPED_TRACE(misplaced);
        EXPECT_EQ(Count(misplaced), 0);
    }
    // Exactly one status item and one genre item carry these formal names.
    EXPECT_EQ(Count("Metadata/Status/StatusItem[@FormalName='Usable']"), 1);
    EXPECT_EQ(Count("Metadata/Genre/GenreItem[@FormalName='Current']"), 1);
}

TEST_F(DemoConfiguration, KeepsNoSecretAndReachesOnlyThisMachine) {
    // Password attributes may be present, but all of them must be empty.
    EXPECT_EQ(Count("//@Password[string-length(.) > 0]"), 0);
    // One FTP destination for each export format, all on this machine.
    EXPECT_EQ(Texts(config_, "FTPTransmission/FTPServer/@IPNumber"), QStringList(8, QStringLiteral("127.0.0.1")));
    // Exactly one SMTP server name, and it is the loopback address like the eight FTP
    // destinations.
    EXPECT_EQ(Texts(config_, "SMTPTransmission/@SMTPServerName"), QStringList{QStringLiteral("127.0.0.1")});
    // Every recipient ends in the .example domain, a name reserved for examples, so no mail can
    // reach a real address.
    for (const QString& recipient : Texts(config_, "SMTPTransmission/SMTPRecipient/@Name"))
        EXPECT_TRUE(recipient.endsWith(QStringLiteral(".example"))) << recipient.toStdString();
    // A TextML section must not appear at all.
    EXPECT_EQ(Count("TextML"), 0);
}

// The newsroom runs on one machine wherever the folder is copied: every folder of the workflow is
// named relative to the program folder and ships with it, every user and group has its workflow
// folder, and nothing waits for the first user (lorlane, of the group Locale), so that no window
// comes up by itself at the start; the second user (tbrezel) has a story and a message waiting.
TEST_F(DemoConfiguration, TheWorkflowIsOnWithItsFoldersShippedBesideTheProgram) {
    EXPECT_EQ(Texts(config_, "Workflow/@Visible"), QStringList{QStringLiteral("true")});
    EXPECT_EQ(Texts(config_, "Workflow/@TrackingDisplayAllowed"), QStringList{QStringLiteral("true")});
    EXPECT_EQ(Texts(config_, "Interface/ToolsTracking/@Visible"), QStringList{QStringLiteral("true")});
    // Every Workflow attribute whose name contains "Directory", except ControlImagesDirectory,
    // names a workflow folder, and there must be exactly nine of them.
    const QStringList folders = Texts(config_, "Workflow/@*[contains(name(), 'Directory') and name() != 'ControlImagesDirectory']");
    EXPECT_EQ(folders.size(), 9);
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        // A leading slash or backslash, or any colon as in a drive letter, would make the path
        // absolute and break it once the folder is copied elsewhere.
        EXPECT_FALSE(folder.startsWith(u'/') || folder.startsWith(u'\\') || folder.contains(u':'));
        EXPECT_TRUE(QFileInfo(DemoPath(folder)).isDir());
    }
    // value(0) gives an empty string if the attribute is missing, and the folder checks below then
    // fail.
    const QString workflow = Texts(config_, "Workflow/@WorkflowDirectory").value(0);
    // Each User element of type User or Group holds as its text the name of a folder under the
    // workflow folder.
    for (const QString& user : Texts(config_, "Workflow/Users/User[@Type='User' or @Type='Group']"))
        EXPECT_TRUE(QFileInfo(DemoPath(workflow + u'/' + user)).isDir()) << user.toStdString();
    // The author and group in Metadata name the user the demonstration starts as, and both must be
    // single values.
    EXPECT_EQ(Texts(config_, "Metadata/Author"), QStringList{QStringLiteral("lorlane")});
    EXPECT_EQ(Texts(config_, "Metadata/Group"), QStringList{QStringLiteral("Locale")});
    for (const char* own : {"lorlane", "Locale"}) {
        const QDir folder(DemoPath(workflow + u'/' + QLatin1String(own)));
        // Only *.xml and {msg}.txt files are looked for, so other files in these folders do not
        // fail the test.
        EXPECT_EQ(folder.entryList({QStringLiteral("*.xml"), QStringLiteral("{msg}.txt")}, QDir::Files), QStringList())
            << own;
    }
    const QDir other(DemoPath(workflow + QStringLiteral("/tbrezel")));
    // The second user's folder holds exactly one story and one message file, sorted by name.
    EXPECT_EQ(other.entryList(QDir::Files, QDir::Name), (QStringList{"voile-benevoles.xml", "{msg}.txt"}));
    // A message file is five lines, each ended by CR LF: sender, recipient, date, story, message.
    const QList<QByteArray> message = ReadBytes(other.filePath(QStringLiteral("{msg}.txt"))).split('\n');
    // ASSERT stops the test before the indexing below if the count is wrong.
    ASSERT_EQ(message.size(), 6);
    EXPECT_EQ(message[0], "lorlane\r");
    EXPECT_EQ(message[1], "tbrezel\r");
    EXPECT_TRUE(message[5].isEmpty());
}

TEST_F(DemoConfiguration, StoryPartsAreSevenWithSomeHidden) {
    QStringList names;
    // TextBox1 to TextBox7 are read in order; a part without a name adds nothing and shortens the
    // list, so the comparison fails.
    for (int n = 1; n <= 7; ++n)
        names << Texts(config_, QStringLiteral("Story/TextBox%1/@Name").arg(n).toLatin1().constData());
    EXPECT_EQ(names, (QStringList{"Surtitre", "Titre", "Sous-titre", "Chapeau", "Exergue",
                                  QStringLiteral("Encadr\u00e9"), "Texte"}));
    // Exactly two of the TextBox parts are marked Visible="false".
    EXPECT_EQ(Count("Story/*[starts-with(name(), 'TextBox')][@Visible='false']"), 2);
}

// The loader reads these attributes by fixed rules; a value it cannot use silently drops a limit.
TEST_F(DemoConfiguration, StoryTypesUseShownPartsAndWellFormedLimits) {
    QSet<QChar> shownParts;
    // Each digit 1 to 7 whose part exists and is not hidden goes into the set; Form attributes
    // refer to parts by these single digits.
    for (int n = 1; n <= 7; ++n)
        if (Count(QStringLiteral("Story/TextBox%1[not(@Visible='false')]").arg(n).toLatin1().constData()) == 1)
            shownParts.insert(QChar('0' + n));

    const auto forms = Nodes(config_, "Metadata/Forms/Form");
    // Exactly three story types; ASSERT stops here before the loop if not.
    ASSERT_EQ(forms.size(), 3u);
    // A limit is a minimum and a maximum joined by a dash, with no spaces or signs, such as
    // "20-400".
    static const QRegularExpression limits(QStringLiteral(R"(^(\d+)-(\d+)$)"));
    for (xmlNode* form : forms) {
        const QString name = Attribute(form, "Name");
        SCOPED_TRACE(name.toStdString());
        // TextBoxes is a string of part digits, so "167" selects parts 1, 6 and 7, and each of
        // them must be shown.
        const QString parts = Attribute(form, "TextBoxes");
        ASSERT_FALSE(parts.isEmpty());
        for (QChar part : parts)
            EXPECT_TRUE(shownParts.contains(part)) << "part " << part.toLatin1() << " is hidden or unknown";
        // AllCaps may name only parts 1 to 6, and only parts the type uses; part 7 is never
        // allowed.
        for (QChar part : Attribute(form, "AllCaps"))
            EXPECT_TRUE(part >= '1' && part <= '6' && parts.contains(part));

        // toInt gives 0 for a missing or non-numeric value, so a type without either attribute
        // passes with 0 and 0.
        const int minImages = Attribute(form, "MinImages").toInt();
        const int maxImages = Attribute(form, "MaxImages").toInt();
        EXPECT_LE(minImages, maxImages);
        // Every attribute of the form is walked. A name starting with NumberOfChars ends in the
        // digit of the part it limits: NumberOfChars6="20-400" limits part 6 to between 20 and 400
        // characters.
        for (xmlAttr* attr = form->properties; attr; attr = attr->next) {
            const QString key = FromXml(attr->name);
            const QString value = Attribute(form, reinterpret_cast<const char*>(attr->name));
            if (key.startsWith(QStringLiteral("NumberOfChars"))) {
                const auto match = limits.match(value);
                ASSERT_TRUE(match.hasMatch()) << key.toStdString();
                EXPECT_GT(match.captured(1).toInt(), 0) << key.toStdString() << ": a minimum of 0 is never checked";
                EXPECT_LE(match.captured(1).toInt(), match.captured(2).toInt()) << key.toStdString();
                EXPECT_TRUE(parts.contains(key.back())) << key.toStdString() << " limits an unused part";
            } else if (key.startsWith(QStringLiteral("ImageSize"))) {
                // mid(9) skips the nine letters of "ImageSize", so ImageSize2 gives 2, which must
                // not exceed MaxImages; the size itself must be positive.
                EXPECT_LE(key.mid(9).toInt(), maxImages) << key.toStdString() << " is never read";
                EXPECT_GT(value.toInt(), 0) << key.toStdString();
            }
        }
    }
}

// A topic's caption is its text up to the first line feed, and only a topic whose caption line
// ends there is read with its sub-topics.
TEST_F(DemoConfiguration, TaxonomyTopicsHaveACaptionLineAndAUniqueCode) {
    // Formal names gathered so far, so a repeated code is caught when it appears the second time.
    QSet<QString> codes;
    int subTopics = 0;
    for (xmlNode* topic : Nodes(config_, "Taxonomy//Topic")) {
        const QString code = Attribute(topic, "FormalName");
        SCOPED_TRACE(code.toStdString());
        EXPECT_FALSE(code.isEmpty());
        EXPECT_FALSE(codes.contains(code));
        codes.insert(code);

        // text()[1] is the topic's first text child, which holds the caption line and any white
        // space before the first sub-topic. The caption is that text up to the first line feed,
        // trimmed.
        const QString ownText = Texts(config_, "text()[1]", topic).value(0);
        const QString caption = ownText.section(QChar('\n'), 0, 0).trimmed();
        EXPECT_FALSE(caption.isEmpty());
        // A topic with sub-topics needs a line feed in that first text. A leaf's text must be
        // exactly its caption, with no surrounding white space.
        if (!Nodes(config_, "Topic", topic).empty()) {
            EXPECT_TRUE(ownText.contains(QChar('\n'))) << "the sub-topics must start on a line of their own";
        } else {
            EXPECT_EQ(ownText, caption);
        }
        // Counts topics whose parent element is itself a Topic, so the taxonomy must have at least
        // five nested topics.
        if (topic->parent && xmlStrcmp(topic->parent->name, BAD_CAST "Topic") == 0)
            ++subTopics;
    }
    EXPECT_GE(codes.size(), 10);
    EXPECT_GE(subTopics, 5);
}

TEST_F(DemoConfiguration, KeywordCategoriesHaveDistinctNumbers) {
    QSet<int> numbers;
    // Each index must parse as an integer of 1 or more, and no number may appear twice.
    for (const QString& index : Texts(config_, "Keywords/KeywordsCategory/@CategoryIndex")) {
        bool ok = false;
        const int number = index.toInt(&ok);
        EXPECT_TRUE(ok && number >= 1) << index.toStdString();
        EXPECT_FALSE(numbers.contains(number)) << "a second category of the same number gets no node";
        numbers.insert(number);
    }
    // At least three categories must not be hidden.
    EXPECT_GE(Count("Keywords/KeywordsCategory[not(@Visible='false')]"), 3);
}

TEST_F(DemoConfiguration, ClassificationsAreOfTheTwoKindsTheTreeColours) {
    // "General" and "Local" are compared exactly; any other spelling is shown as general.
    QStringList types = Texts(config_, "Publications//Classification/@Type");
    // Duplicates are removed and the list sorted, so the check is on the set of kinds used: both
    // must appear and nothing else.
    types.removeDuplicates();
    types.sort();
    EXPECT_EQ(types, (QStringList{"General", "Local"}));
    EXPECT_EQ(Count("Publications/Publication"), 2);
    // Every SubSection below a Local classification needs a Code1 attribute.
    EXPECT_EQ(Count("Publications//Classification[@Type='Local']//SubSection[not(@Code1)]"), 0);
    // At least one element anywhere under Publications is marked Preferred="false".
    EXPECT_GE(Count("Publications//*[@Preferred='false']"), 1);
}

// ---------------------------------------------------------------- the stored configuration sets

QStringList StoredSetNames(const char* prefix) {
    QStringList names;
    // Matches files named prefix-*.xml, sorted by name, so the plain prefix.xml file is left out.
    for (const QString& file : QDir(DemoPath()).entryList({QLatin1String(prefix) + QStringLiteral("-*.xml")},
                                                            QDir::Files, QDir::Name))
        names << file.mid(int(qstrlen(prefix)) + 1).chopped(4);
    // For prefix P and file "P-Sport.xml", mid skips P and its dash and chopped(4) drops ".xml",
    // which gives "Sport".
    return names;
}

// The daily set is the active one as shipped, so the demonstration can always come back to it.
TEST(DemoConfigurationSets, EachDeskHasAConfigurationAndTipsAndTheDailySetIsTheActiveOne) {
    EXPECT_EQ(StoredSetNames("Quillbox"), (QStringList{"Quotidien", "Sport", "Textes du programme"}));
    EXPECT_EQ(StoredSetNames("TipOfTheDay"), (QStringList{"Quotidien", "Sport"}));
    // The daily set must be byte for byte the active file, for both the configuration and the
    // tips.
    EXPECT_EQ(ReadBytes(DemoPath(QStringLiteral("Quillbox-Quotidien.xml"))),
              ReadBytes(DemoPath(QStringLiteral("Quillbox.xml"))));
    EXPECT_EQ(ReadBytes(DemoPath(QStringLiteral("TipOfTheDay-Quotidien.xml"))),
              ReadBytes(DemoPath(QStringLiteral("TipOfTheDay.xml"))));
}

// The set without texts shows the program's own captions and messages over the daily newsroom:
// the same file up to its interface, the same interface switches, and no text in it.
TEST(DemoConfigurationSets, TheSetWithoutTextsIsTheDailyNewsroomWithTheProgramsOwnTexts) {
    const QByteArray daily = ReadBytes(DemoPath(QStringLiteral("Quillbox.xml")));
    const QByteArray bare = ReadBytes(DemoPath(QStringLiteral("Quillbox-Textes du programme.xml")));
    // The marker comment splits the bare file: up to it both files must match byte for byte, and
    // at the same offset the daily file starts its own interface-texts comment.
    const qsizetype interface = bare.indexOf("  <!-- No interface texts");
    // A positive offset means the marker was found and is not at the very start.
    ASSERT_GT(interface, 0);
    EXPECT_EQ(bare.left(interface), daily.left(interface));
    EXPECT_TRUE(daily.mid(interface).startsWith("  <!-- Interface texts"));

    Doc dailyDoc = ParseDemoXml(QStringLiteral("Quillbox.xml"));
    Doc bareDoc = ParseDemoXml(QStringLiteral("Quillbox-Textes du programme.xml"));
    ASSERT_TRUE(dailyDoc && bareDoc);
    // The bare set has no Messages section, and no element under Interface has non-blank direct
    // text.
    EXPECT_TRUE(Nodes(bareDoc.get(), "Messages").empty());
    EXPECT_EQ(Texts(bareDoc.get(), "Interface//*[normalize-space(text())]"), QStringList());
    const auto elementNames = [](xmlDoc* doc) {
        QStringList names;
        for (xmlNode* element : Nodes(doc, "Interface//*"))
            names << FromXml(element->name);
        return names;
    };
    // The same element names in the same order under Interface, together with matching Visible,
    // Enabled and File values, keep every interface switch as in the daily set.
    EXPECT_EQ(elementNames(bareDoc.get()), elementNames(dailyDoc.get()));
    for (const char* xpath : {"Interface//*/@Visible", "Interface//*/@Enabled", "Interface//*/@File"}) {
        SCOPED_TRACE(xpath);
        EXPECT_EQ(Texts(bareDoc.get(), xpath), Texts(dailyDoc.get(), xpath));
    }
    // The tracking message stays enabled in the bare set.
    EXPECT_EQ(Texts(bareDoc.get(), "Interface/TrackingMessage/@Enabled"), QStringList{"true"});
}

TEST(DemoConfigurationSets, TheSportsDeskHasItsOwnStoryTypesAndPartsOnTheSameSafeGround) {
    // The sports set must declare ISO-8859-1, so ParseXml reads it as Windows-1252 like the daily
    // file.
    const QByteArray bytes = ReadBytes(DemoPath(QStringLiteral("Quillbox-Sport.xml")));
    EXPECT_EQ(DeclaredEncoding(bytes), "ISO-8859-1");
    Doc sport = ParseDemoXml(QStringLiteral("Quillbox-Sport.xml"));
    ASSERT_TRUE(sport);
    for (const char* xpath : {"FTPTransmission/FTPServer", "Metadata/Forms/Form", "Story", "Publications/Publication",
                              "Interface", "Messages"}) {
        SCOPED_TRACE(xpath);
        EXPECT_FALSE(Nodes(sport.get(), xpath).empty());
    }
    // The three story types, in document order.
    EXPECT_EQ(Texts(sport.get(), "Metadata/Forms/Form/@Name"),
              (QStringList{"Compte rendu", QStringLiteral("R\u00e9sultats"), QStringLiteral("Br\u00e8ve sportive")}));
    EXPECT_EQ(Texts(sport.get(), "Story/TextBox6/@Name"), QStringList{"Fiche technique"});
    // The en dash in the Client attribute must come through the Windows-1252 decoding.
    EXPECT_EQ(Texts(sport.get(), "/*/@Client"), QStringList{QStringLiteral("Le Courrier du Quai \u2013 Sports")});
    // As in the daily set, no password attribute may hold a value.
    EXPECT_TRUE(Nodes(sport.get(), "//@Password[string-length(.) > 0]").empty());
    // Two FTP destinations, both the loopback address.
    EXPECT_EQ(Texts(sport.get(), "FTPTransmission/FTPServer/@IPNumber"),
              QStringList({QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1")}));
}

// ---------------------------------------------------------------- the tips

class DemoTips : public ::testing::TestWithParam<const char*> {};

TEST_P(DemoTips, RootCaptionsAndSeveralTips) {
    Doc tips = ParseDemoXml(QLatin1String(GetParam()));
    ASSERT_TRUE(tips);
    xmlNode* root = xmlDocGetRootElement(tips.get());
    // The title and the three button captions on the root element must all be present and
    // non-empty.
    for (const char* caption : {"Title", "ShowTipsAtStartup", "NextTip", "PreviousTip"})
        EXPECT_FALSE(Attribute(root, caption).isEmpty()) << caption;
    // The direct Tip children of the root, at least five of them, none blank.
    const QStringList texts = Texts(tips.get(), "Tip");
    EXPECT_GE(texts.size(), 5);
    for (const QString& text : texts)
        EXPECT_FALSE(text.trimmed().isEmpty());
    // At least one tip holds two or more line feeds.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.count('\n') >= 2; }));
}

// The tips of the active set and of the sports desk's set (written in Windows-1252).
INSTANTIATE_TEST_SUITE_P(EachTipsFile, DemoTips, ::testing::Values("TipOfTheDay.xml", "TipOfTheDay-Sport.xml"));

// ---------------------------------------------------------------- the style sheet

Style LoadDemoStyleSheet() {
    Doc doc = ParseDemoXml(QStringLiteral("XSLT/Quillbox.xsl"));
    if (!doc)
        return nullptr;
    // xsltParseStylesheetDoc keeps the document only when it returns a sheet; on failure the Doc
    // still owns the tree and frees it.
    Style style(xsltParseStylesheetDoc(doc.get()));
    if (style)
        doc.release();  // the style sheet owns it now
    return style;
}

// Transforms with the network and file writing forbidden and reads the result back as HTML.
Doc RenderStory(xsltStylesheet* style, const QByteArray& story) {
    // The story is parsed by the same ParseXml as the demo files, so the encoding rule holds.
    // Failure at any step returns null.
    Doc input = ParseXml(story);
    if (!input)
        return nullptr;
    std::unique_ptr<xsltSecurityPrefs, decltype(&xsltFreeSecurityPrefs)> prefs(xsltNewSecurityPrefs(),
                                                                              xsltFreeSecurityPrefs);
    // Writing files, creating folders and any network access are forbidden, while reading local
    // files stays allowed.
    for (xsltSecurityOption option : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                      XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(prefs.get(), option, xsltSecurityForbid);
    std::unique_ptr<xsltTransformContext, decltype(&xsltFreeTransformContext)> ctxt(
        xsltNewTransformContext(style, input.get()), xsltFreeTransformContext);
    // The preferences must be attached to the context before the transform runs, or they have no
    // effect on it.
    xsltSetCtxtSecurityPrefs(prefs.get(), ctxt.get());
    // The user-context variant applies the sheet with this context, so the forbidden options are
    // enforced during the run.
    Doc result(xsltApplyStylesheetUser(style, input.get(), nullptr, nullptr, nullptr, ctxt.get()));
    if (!result)
        return nullptr;
    xmlChar* html = nullptr;
    int size = 0;
    // The result is written out with the sheet's own output settings and then parsed back as HTML,
    // so queries see the page as it would be saved.
    xsltSaveResultToString(&html, &size, result.get(), style);
    Doc page(htmlReadMemory(reinterpret_cast<const char*>(html), size, nullptr, nullptr,
                            HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING));
    // The serialized string is freed once the page has been parsed from it.
    xmlFree(html);
    return page;
}

// Each text with its white space simplified, the texts joined by "|".
QString Simplified(const QStringList& texts) {
    // {" a  b ", "c\n"} gives "a b|c"; an empty list gives an empty string.
    QStringList simplified;
    for (const QString& text : texts)
        simplified << text.simplified();
    return simplified.join(QChar('|'));
}

TEST(DemoStyleSheet, IsXslt10AndNamesItsOutputExtension) {
    const Style style = LoadDemoStyleSheet();
    ASSERT_TRUE(style);
    xmlNode* root = xmlDocGetRootElement(style->doc);
    // The root element must be in the XSLT namespace and declare version 1.0.
    EXPECT_EQ(FromXml(root->ns->href), QStringLiteral("http://www.w3.org/1999/XSL/Transform"));
    EXPECT_EQ(Attribute(root, "version"), QStringLiteral("1.0"));

    // The exporter takes the file extension from the last top-level comment holding "extension=".
    QString extension = QStringLiteral("htm");
    // The default is "htm". Each later top-level comment containing "extension=" overrides it, so
    // the last one wins, and the trimmed text after the marker is the extension.
    for (xmlNode* node = style->doc->children; node; node = node->next)
        if (node->type == XML_COMMENT_NODE && Text(node).contains(QStringLiteral("extension=")))
            extension = Text(node).section(QStringLiteral("extension="), 1).trimmed();
    EXPECT_EQ(extension, QStringLiteral("html"));
}

TEST(DemoStyleSheet, RendersTheDemonstrationStory) {
    const Style style = LoadDemoStyleSheet();
    ASSERT_TRUE(style);
    // The shipped story is rendered with the shipped sheet, and the checks below pin its title,
    // part headings, paragraph counts, signature and metadata rows.
    Doc page = RenderStory(style.get(), ReadBytes(DemoPath(QStringLiteral("Stories/fete-du-port.xml"))));
    ASSERT_TRUE(page);
    xmlDoc* html = page.get();

    EXPECT_EQ(Texts(html, "/html/head/title"),
              QStringList{QStringLiteral("La f\u00eate du port revient avec ses vieux gr\u00e9ements")});
    // One h2 per rendered part section, in document order.
    EXPECT_EQ(Texts(html, "//section/h2"), (QStringList{"Surtitre", "Titre", "Chapeau", QStringLiteral("Encadr\u00e9"),
                                                        "Texte"}));
    // Paragraph counts per part pin how the stored text is split into paragraphs.
    EXPECT_EQ(Nodes(html, "//section[@class='part TextBox6']/p").size(), 7u);
    EXPECT_EQ(Texts(html, "//section[@class='part TextBox6']/h3[@class='inter1']"),
              (QStringList{QStringLiteral("Un programme pour tous"), QStringLiteral("Des b\u00e9n\u00e9voles recherch\u00e9s")}));
    EXPECT_EQ(Nodes(html, "//section[@class='part TextBox5']/p").size(), 8u);
    EXPECT_EQ(Texts(html, "//p[@class='signature']"), QStringList{QStringLiteral("Lise Orlane")});

    // Returns the simplified texts of the td cells in the metadata row whose th equals the label.
    // The label goes into the XPath as UTF-8 because it holds accented letters.
    const auto row = [&](const QString& label) {
        return Simplified(Texts(html, QStringLiteral("//table[@class='metadata']/tr[th='%1']/td").arg(label)
                                          .toUtf8().constData()));
    };
    EXPECT_EQ(row(QStringLiteral("Statut")), QStringLiteral("Publiable"));
    EXPECT_EQ(row(QStringLiteral("Th\u00e8mes")), QStringLiteral("F\u00eate du port, Vieux gr\u00e9ements"));
    EXPECT_EQ(row(QStringLiteral("Cr\u00e9\u00e9 le")), QStringLiteral("12/06/2025 09:40"));
    EXPECT_EQ(row(QStringLiteral("Date de l\u2019\u00e9v\u00e9nement")), QStringLiteral("samedi 21 juin 2025"));
    // Exactly one log entry and one note are listed.
    EXPECT_EQ(Texts(html, "//ol[@class='logs']/li").size(), 1);
    EXPECT_EQ(Texts(html, "//ul[@class='notes']/li").size(), 1);
}

// A small story in the writer's form with one part and a given metadata block.
QByteArray Story(const QString& metadata, const QString& body, const QString& tail = QString()) {
    // Lines end in CR LF as in the writer's files. Metadata, body and tail are inserted raw, so
    // each must be well-formed markup; the tail lands after Body inside Story. The UTF-8
    // declaration keeps ParseXml from forcing a converter.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
                          "<Story AppName=\"Quillbox\" AppVersion=\"1.0.0\">\r\n<Metadata>%1</Metadata>\r\n"
                          "<Body>\r\n<TextBox6 CharCount=\"1\" WordCount=\"1\" Name=\"Texte\">%2</TextBox6>\r\n"
                          "</Body>\r\n%3</Story>\r\n")
        .arg(metadata, body, tail)
        .toUtf8();
}

TEST(DemoStyleSheet, RendersEveryInlineMarkOfTheStoryText) {
    const Style style = LoadDemoStyleSheet();
    ASSERT_TRUE(style);
    struct Case {
        const char* body;
        const char* xpath;  // in the rendered part
        QString expected;   // its text, simplified; the matches joined by "|"
    };
    // Each body is rendered alone, and the texts matched inside the TextBox6 section, simplified
    // and joined by "|", must equal the expected value.
    const Case cases[] = {
        {"un<p/>\r\ndeux<p/>\r\n", "p", "un|deux"},  // a closing paragraph end opens no empty paragraph
        {"<b>gras</b> <i>ital</i> <u>sous</u> 1<sup>er</sup>", "p/*", "gras|ital|sous|er"},
        {"5 <euro/>, c<oe/>ur, <OE/>uvre", "p", QStringLiteral("5 \u20ac, c\u0153ur, \u0152uvre")},
        {"x &amp; y &lt;z&gt; &apos;q&quot;", "p", "x & y <z> 'q\""},
        {"a<tab/>b", "p", "a b"},
        {"voir <note>ancre</note>", "p/span[@class='note']", "ancre"},
        {"avant<p/>\r\n<inter2>Titre</inter2><p/>\r\napr\xc3\xa8s", "*[self::h3[@class='inter2'] or self::p]",
         QStringLiteral("avant|Titre|apr\u00e8s")},
        // An inter-title may span a paragraph end: it stays one element, the end a line break.
        {"<inter1>A<p/>\r\nB</inter1>", "h3[@class='inter1']", "A B"},
        {"suite <inter1>A<p/>\r\nB</inter1>", "p/strong[@class='inter1']", "A B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Doc page = RenderStory(style.get(), Story(QString(), QString::fromUtf8(c.body)));
        ASSERT_TRUE(page);
        // The case's path is relative to the rendered section for part 6.
        const QByteArray xpath = "//section[@class='part TextBox6']/" + QByteArray(c.xpath);
        EXPECT_EQ(Simplified(Texts(page.get(), xpath.constData())), c.expected);
    }
    // The spanning inter-title case is rendered again to check that its paragraph end becomes
    // exactly one br inside the h3.
    Doc page = RenderStory(style.get(), Story(QString(), QStringLiteral("<inter1>A<p/>\r\nB</inter1>")));
    ASSERT_TRUE(page);
    EXPECT_EQ(Nodes(page.get(), "//h3[@class='inter1']/br").size(), 1u);
}

TEST(DemoStyleSheet, RendersColdStoriesMarkedCategoriesAndAppendedHistory) {
    const Style style = LoadDemoStyleSheet();
    ASSERT_TRUE(style);
    // The history appender leaves LastSaveDate holding "date hh:mm" at the end of Metadata and Logs
    // at the end of Story; a mandatory category's name carries its " [*]" mark.
    const QString metadata = QStringLiteral(
        "<PublicationDate Name=\"Parution\">0</PublicationDate>"
        "<Keywords><Keyword CategoryName=\"Lieux [*]\" CategoryIndex=\"2\">Quaimont</Keyword>"
        "<Keyword CategoryName=\"Lieux [*]\" CategoryIndex=\"2\">Port-Orlane</Keyword></Keywords>"
        "<LastSaveTime>10:00</LastSaveTime><LastSaveDate Name=\"Modifi\u00e9 le\">15/06/2025 11:30</LastSaveDate>");
    // A publication date of 0 is shown as a cold story, and the " [*]" mark is dropped from the
    // category row's heading. A log of type F gets a label before its text, while an untyped log
    // is shown as is.
    Doc page = RenderStory(style.get(), Story(metadata, QStringLiteral("texte"),
                                              QStringLiteral("<Logs><Log Type=\"F\">envoi</Log><Log>note</Log></Logs>\r\n")));
    ASSERT_TRUE(page);
    xmlDoc* html = page.get();
    // Each row is found by its th text, so the labels come from the Name attributes or category
    // names given in the metadata.
    EXPECT_EQ(Simplified(Texts(html, "//tr[th='Parution']/td")), QStringLiteral("Article froid (sans date)"));
    EXPECT_EQ(Simplified(Texts(html, "//tr[th='Lieux']/td")), QStringLiteral("Quaimont, Port-Orlane"));
    EXPECT_EQ(Simplified(Texts(html, "//tr[th='Modifi\xc3\xa9 le']/td")), QStringLiteral("15/06/2025 11:30"));
    EXPECT_EQ(Texts(html, "//ol[@class='logs']/li"), (QStringList{"Envoi FTP : envoi", "note"}));
    // With no title part in the story, the page title is the text of its only part.
    EXPECT_EQ(Texts(html, "/html/head/title"), QStringList{"texte"});
}

}  // namespace
}  // namespace qb
