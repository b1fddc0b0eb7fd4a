// The publications table and whether the first classification is general: data, worked out
// without the main window.

#include <gtest/gtest.h>

#include <QAction>
#include <QTreeWidget>

#include "config_test_fixture.h"
#include "core/config_publications.h"
#include "platform/colors/system_colors.h"
#include "platform/widgets/tree_nodes.h"
#include "platform/xml/xml_document.h"
#include "settings/preferences.h"

namespace qb {
namespace {

using test::ConfigurationParts;

// The flag is data: it is worked out without a main window.
class PublicationsValues : public test::ConfigurationTest {};

// The flag follows the first publication only. Case four gives true even though B's classification
// is Local, because A has none. A classification without Type counts as not general. One with
// Preferred "false" is passed over, so the General one after it decides. An empty tree leaves the
// flag true.
TEST_F(PublicationsValues, TheFirstClassificationTellsWhetherItIsGeneral) {
    struct Case {
        const char* publications;
        bool general;
    };
    const Case kCases[] = {
        {"<Publication Name=\"A\"><Classification Type=\"General\"/></Publication>", true},
        {"<Publication Name=\"A\"><Classification Type=\"Local\"/><Classification Type=\"General\"/></Publication>",
         false},
        {"<Publication Name=\"A\"><Classification/></Publication>", false},
        {"<Publication Name=\"A\"/><Publication Name=\"B\"><Classification Type=\"Local\"/></Publication>", true},
        {"<Publication Name=\"A\"><Classification Type=\"Local\" Preferred=\"false\"/>"
         "<Classification Type=\"General\"/></Publication>",
         true},
        {"<Publication Name=\"A\" Preferred=\"false\"/>", true},  // an empty tree
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.publications);
        test::ConfigurationParts parts;
        parts.publications = QString::fromLatin1(c.publications);
        // The flag starts at the opposite of the expected value, so each case proves the load
        // writes it.
        gClassificationIsGeneral = !c.general;
        ASSERT_TRUE(LoadText(parts.Text()));
        EXPECT_EQ(gClassificationIsGeneral, c.general);
    }
}

// One line per entry, its level shown by indentation.
QStringList TableDump(const QList<PublicationsNode>& entries, const QString& indent = {}) {
    // Each entry becomes name, "|", tag, then "+" if preferred or "-" if not. Its children follow,
    // indented by one more space. For example, "P & Q|P+" is followed by " |CL+".
    QStringList lines;
    for (const PublicationsNode& entry : entries) {
        lines << indent + entry.name + u'|' + entry.tag + (entry.preferred ? u'+' : u'-');
        lines << TableDump(entry.children, indent + u' ');
    }
    return lines;
}

QList<PublicationsNode> FreshTable(const QString& text) {
    // The parse result is checked, so a broken test string fails the test instead of comparing
    // against an empty table.
    XmlDocument document;
    EXPECT_TRUE(document.loadXML(text));
    return ReadPublicationsSection(document.documentElement());
}

// A load renews the table of the last one in place: whatever it held before, the table must read
// as one read afresh, through names that change, entries that come and go, codes beyond ASCII and
// values written with references.
TEST_F(PublicationsValues, ALoadOverTheLastTableReadsAsAFreshOne) {
    // The sections run in order over one table: first a starting set, then renamed, added and
    // non-ASCII entries, then a single entry, then back to a larger one. This covers growing,
    // shrinking and changing contents in place.
    const char* kSections[] = {
        "<Publication Name=\"Daily\"><Classification Name=\"Main\" Type=\"General\">"
        "<Section Name=\"News\"><SubSection Name=\"A\" Code1=\"12\" Code2=\"B\"/><SubSection Name=\"B\" Code1=\"3\"/>"
        "</Section><Section Name=\"Sports\" Preferred=\"false\"/></Classification></Publication>"
        "<Publication Name=\"Weekly\"><Classification Name=\"Towns\" Type=\"Local\"/></Publication>",
        "<Publication Name=\"Daily &amp; more\"><Classification Name=\"Main\" Type=\"Local\">"
        "<Section Name=\"News\"><SubSection Name=\"A\" Code1=\"\xc3\xa9t\xc3\xa9\" Code2=\"&#233;\"/>"
        "<SubSection Name=\"C\" Code2=\"9\"/><SubSection Name=\"D\"/></Section></Classification>"
        "<Classification Name=\"Other\" Type=\"general\"/></Publication>"
        "<Publication Name=\"Weekly\" Preferred=\"False\"/><Publication Name=\"Monthly\"/>",
        "<Publication Name=\"Only\"/>",
        "<Publication Name=\"Daily\"><Classification Name=\"Main\" Type=\"General\">"
        "<Section Name=\"News\"><SubSection Name=\"A\" Code1=\"12\" Code2=\"B\"/></Section></Classification></Publication>",
    };
    for (const char* section : kSections) {
        SCOPED_TRACE(section);
        test::ConfigurationParts parts;
        parts.publications = QString::fromUtf8(section);
        ASSERT_TRUE(LoadText(parts.Text()));
        const QString text = QStringLiteral("<Publications>") + parts.publications + QStringLiteral("</Publications>");
        // The loaded table must dump the same as a fresh read of the same section wrapped in a
        // Publications element.
        EXPECT_EQ(TableDump(gPublications), TableDump(FreshTable(text)));
    }
    // A sub-section's tag is "T", then Code1, "/", then Code2, with both codes read as decoded
    // text. A Local classification gives "CL", and entries without Name keep empty names.
    // Preferred defaults to "+".
    EXPECT_EQ(TableDump(FreshTable(QString::fromUtf8(
                  "<Publications><Publication Name=\"P &amp; Q\"><Classification Type=\"Local\"><Section>"
                  "<SubSection Code1=\"\xc3\xa9\" Code2=\"&#233;x\"/></Section></Classification></Publication>"
                  "</Publications>"))),
              (QStringList{QStringLiteral("P & Q|P+"), QStringLiteral(" |CL+"), QStringLiteral("  |S+"),
                           QString::fromUtf8("   |T\xc3\xa9/\xc3\xa9x+")}));
}

}  // namespace
}  // namespace qb
