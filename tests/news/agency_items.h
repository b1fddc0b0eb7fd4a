/*
 * Holds the expected output for each agency fixture file that the news tests load: the headline
 * its row should show and the text the pane and every copy should give. The tests walk
 * kAgencyItems, copy each named file into the item folder and compare the row's headline and the
 * pane's text with these strings. Paragraph breaks are written as "\r\n", which is how the pane's
 * text reads back.
 */
#pragma once

// The agency items of tests/fixtures/news/agency, one of each shape real agencies send, with the
// headline and the text a reader of each sees.

namespace qb::test {

// Each field points to a string literal with static storage, so copying an entry costs nothing.
// The tests read headline and text with QString::fromUtf8, so both must stay UTF-8.
struct AgencyItem {
    const char* file;  // in tests/fixtures/news/agency
    const char* headline;
    const char* text;
};

// Being inline constexpr, the header gives one array shared by every test file that includes it.
// Order matters: a test takes kAgencyItems[2] as the greek_cdata_html.xml entry.
inline constexpr AgencyItem kAgencyItems[] = {
    {"indented_utf8_as_latin1.xml", "Snow closes the road to Montr\u00e9al",
     "Heavy snow closed the road to Montre\u0301al on Tuesday, the police said.\r\nPloughs & salt trucks were out at dawn."},
    {"xhtml_latin1.xml", "F\u00eate \u00e0 Gen\u00e8ve",
     "La f\u00eate a r\u00e9uni des milliers de personnes.\r\nSelon la mairie, \u00ab un succ\u00e8s \u00bb.\r\n"
     "Prochaine \u00e9dition en 2025."},
    {"greek_cdata_html.xml", "\u03a3\u03b5\u03b9\u03c3\u03bc\u03cc\u03c2 \u03c3\u03c4\u03b7\u03bd \u039a\u03c1\u03ae\u03c4\u03b7",
     "\u03a3\u03b5\u03b9\u03c3\u03bc\u03cc\u03c2 4,8 \u03a1\u03af\u03c7\u03c4\u03b5\u03c1 "
     "\u03c3\u03b7\u03bc\u03b5\u03b9\u03ce\u03b8\u03b7\u03ba\u03b5 \u03c4\u03bf \u03c0\u03c1\u03c9\u03af "
     "\u03c3\u03c4\u03b7\u03bd \u039a\u03c1\u03ae\u03c4\u03b7.\r\n\r\n"
     "\u0394\u03b5\u03bd \u03c5\u03c0\u03ac\u03c1\u03c7\u03bf\u03c5\u03bd \u03b6\u03b7\u03bc\u03b9\u03ad\u03c2"
     "\u00a0& \u03c4\u03c1\u03b1\u03c5\u03bc\u03b1\u03c4\u03af\u03b5\u03c2.\r\n\u03a0\u03b7\u03b3\u03ae: "
     "\u0395\u039c\u03a3"},
    {"nitf_block_inline.xml", "Port deal signed",
     "ROTTERDAM, March 5 - Harbour Works and Sea Lines signed the deal, Anna Berg said.\r\nShares up\r\n"
     "Shares rose 3\u00a0% in early trading."},
};

}  // namespace qb::test
