/*
 * Builds the configuration text for a metadata newsroom and a fixture that loads it into the main
 * window before each test. MetadataNewsroom fills three parts of one ConfigurationParts: story
 * types, statuses and genres; keyword categories and a taxonomy; and publications.
 * MetadataWindowTest runs the base SetUp first and then loads the combined Text() of those parts.
 */
#pragma once

#include <QString>

#include "core/config_window_fixture.h"

namespace qb::test {

// A newsroom with three story types, statuses and genres, keyword categories, a small taxonomy
// and two publications, loaded into a main window.
inline ConfigurationParts MetadataNewsroom() {
    ConfigurationParts parts;
    // The three forms differ in their text boxes and image limits, and only "Full" sets MinImages,
    // which is why the panel test saves its story as an automatic save. NumberOfChars values come
    // both as a single number and as a "min-max" range. Status "Usable" shows as "Ready", while
    // "Held" has the same formal and display name.
    parts.metadata = QStringLiteral(
        "<Forms Name=\"Type\">"
        "<Form Name=\"Full\" TextBoxes=\"12345670\" AllCaps=\"17\" MinImages=\"1\" MaxImages=\"3\""
        " NumberOfChars1=\"5-60\" NumberOfChars3=\"300\" NumberOfChars7=\"800-1500\"/>"
        "<Form Name=\"Short\" TextBoxes=\"137\" MaxImages=\"0\"/>"
        "<Form Name=\"Unsigned\" TextBoxes=\"0123\"/>"
        "</Forms>"
        "<Status Name=\"Status\" Visible=\"true\"><StatusItem FormalName=\"Usable\" Name=\"Ready\"/>"
        "<StatusItem FormalName=\"Held\" Name=\"Held\"/></Status>"
        "<Genre Name=\"Genre\" Visible=\"true\"><GenreItem FormalName=\"Current\" Name=\"News\"/>"
        "<GenreItem FormalName=\"Opinion\" Name=\"Opinion\"/></Genre>");
    // Category indexes start at 1, so the second category ("Places") is configured as 2. The
    // taxonomy nests topics three deep, with text ending in a newline before the child topics, and
    // includes an upper-case name and a topic that shares the taxonomy's own name "Subjects".
    parts.root = QStringLiteral(
        "<Keywords Name=\"Keywords\">"
        "<KeywordsCategory CategoryIndex=\"1\" Name=\"People\"/>"
        "<KeywordsCategory CategoryIndex=\"2\" Name=\"Places\" Mandatory=\"false\"/>"
        "</Keywords>"
        "<Taxonomy Visible=\"true\" Name=\"Subjects\">"
        "<Topic FormalName=\"15000000\">Sport\n"
        "<Topic FormalName=\"15001000\">Sports\n"
        "<Topic FormalName=\"15001001\">Motorsport\n"
        "<Topic FormalName=\"15001002\">Rally</Topic>"
        "</Topic></Topic>"
        "<Topic FormalName=\"15002000\">SPORT EVENTS</Topic>"
        "</Topic>"
        "<Topic FormalName=\"11000000\">Politics\n"
        "<Topic FormalName=\"11001000\">Subjects</Topic>"
        "<Topic FormalName=\"11002000\">Elections</Topic>"
        "</Topic>"
        "</Taxonomy>");
    // Subsections cover both codes, the same code pair as another subsection ("Football" and
    // "Harbour"), a slash inside a code, only the second code and no codes. Classification types
    // appear as "General", "Local" and lower-case "general", and Preferred appears as "false" and
    // "False".
    parts.publications = QStringLiteral(
        "<Publication Name=\"Daily\">"
        "<Classification Name=\"Main\" Type=\"General\"><Section Name=\"Sport\">"
        "<SubSection Name=\"Football\" Code1=\"12\" Code2=\"AB\"/></Section></Classification>"
        "<Classification Name=\"City\" Type=\"Local\"><Section Name=\"North\">"
        "<SubSection Name=\"Harbour\" Code1=\"12\" Code2=\"AB\"/>"
        "<SubSection Name=\"Market\" Code1=\"5\" Code2=\"112\"/>"
        "<SubSection Name=\"Slashes\" Code1=\"1\" Code2=\"2/3\"/>"
        "<SubSection Name=\"Second only\" Code2=\"AB\"/>"
        "<SubSection Name=\"Bare\"/></Section></Classification>"
        "<Classification Name=\"Odd\" Type=\"general\"><Section Name=\"Misc\">"
        "<SubSection Name=\"Any\" Code1=\"7\"/></Section></Classification>"
        "</Publication>"
        "<Publication Name=\"Weekly\" Preferred=\"false\">"
        "<Classification Name=\"Magazine\" Type=\"General\"/></Publication>"
        "<Publication Name=\"Evening\" Preferred=\"False\"/>");
    return parts;
}

class MetadataWindowTest : public ConfigurationWindowTest {
protected:
    void SetUp() override {
        ConfigurationWindowTest::SetUp();
        // ASSERT_TRUE in SetUp ends the test before its body runs if the configuration fails to
        // load.
        ASSERT_TRUE(LoadText(MetadataNewsroom().Text()));
    }
};

}  // namespace qb::test
