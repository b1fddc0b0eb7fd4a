#pragma once

// The interview (questions-and-answers) layout as the questions-and-answers dialog sets it: each
// setting has two entries, kQAQuestion and kQAAnswer. A prefix opens every question or answer;
// the style settings format the prefix, the "Following" ones the text typed after it. At most
// one inter-title level of each group is set. Defaults are in the comments; ResetQALayout()
// restores them all.

#include <QString>

#include <array>

namespace qb {

inline constexpr int kQAQuestion = 0;
inline constexpr int kQAAnswer = 1;
inline constexpr int kQAEntries = 2;

using QAFlags = std::array<bool, kQAEntries>;

extern std::array<QString, kQAEntries> gQAText;  // "": the prefix text
extern QAFlags gQABold;                // False: style of the prefix
extern QAFlags gQAItalic;              // False
extern QAFlags gQAUnderline;           // False
extern QAFlags gQANewline;             // False: a line break follows the prefix
extern QAFlags gQAInter1;              // False: the prefix is an inter-title of level 1, 2 or 3
extern QAFlags gQAInter2;              // False
extern QAFlags gQAInter3;              // False
extern QAFlags gQAFollowingBold;       // False: style of the text after the prefix
extern QAFlags gQAFollowingItalic;     // False
extern QAFlags gQAFollowingUnderline;  // False
extern QAFlags gQAFollowingInter1;     // False: the text after the prefix is an inter-title
extern QAFlags gQAFollowingInter2;     // False
extern QAFlags gQAFollowingInter3;     // False

void ResetQALayout();

}  // namespace qb
