/*
 * Holds the interview layout variables and their reset: ResetQALayout empties both prefix texts
 * and clears every flag of all thirteen flag groups.
 */
#include "settings/qa_layout.h"

namespace qb {

std::array<QString, kQAEntries> gQAText;
QAFlags gQABold;
QAFlags gQAItalic;
QAFlags gQAUnderline;
QAFlags gQANewline;
QAFlags gQAInter1;
QAFlags gQAInter2;
QAFlags gQAInter3;
QAFlags gQAFollowingBold;
QAFlags gQAFollowingItalic;
QAFlags gQAFollowingUnderline;
QAFlags gQAFollowingInter1;
QAFlags gQAFollowingInter2;
QAFlags gQAFollowingInter3;

void ResetQALayout() {
    gQAText.fill(QString());
    for (QAFlags* flags : {&gQABold, &gQAItalic, &gQAUnderline, &gQANewline, &gQAInter1, &gQAInter2, &gQAInter3,
                           &gQAFollowingBold, &gQAFollowingItalic, &gQAFollowingUnderline, &gQAFollowingInter1,
                           &gQAFollowingInter2, &gQAFollowingInter3})
        flags->fill(false);
}

namespace {
// Initialising this constant calls ResetQALayout while the program's static objects are set up, so
// the defaults are in place without a caller.
[[maybe_unused]] const bool kStartValuesApplied = (ResetQALayout(), true);
}  // namespace

}  // namespace qb
