#pragma once

#include <QString>
#include <QStringList>

namespace qb {

class PublishBatch;

// Taking a story in from a workflow folder: the story file into the personal texts folder, its
// photos and other files into the personal images folder, copies into the tracking folders when
// tracking is on, and nothing left in the workflow folder. No window of its own: its questions
// and messages go through Prompts.
//
// What it promises, with other workstations taking from the same folders at the same time:
// - the story is claimed first, so of two workstations exactly one takes it; the other finds it
//   gone, and nothing changes there;
// - every file is copied and the copy checked before its source is deleted, and a source is
//   deleted only once the story itself is in place: a take-in that fails part way loses nothing,
//   and one that cannot place the story gives the claim back so that the story waits again;
// - a photo or file reference is reduced to a bare name (either separator): it is looked for
//   beside the story and copied under that name, never anywhere else;
// - a different file of that name in the personal images folder goes to the desktop trash before
//   it is replaced.

enum class TakeInVariant {
    Receive,    // from the user's or the group's folder
    Intercept,  // from a configured intercepted folder: an "I" entry joins the story's history
};

enum class TakeInOutcome {
    TakenIn,     // the story is in the personal texts folder
    Refused,     // the user would not replace a story of that name: nothing changed
    Unreadable,  // the story does not parse (said in a box): nothing changed
    NoParser,    // the XML parser cannot be made (said in a box): nothing changed
    Gone,        // another workstation took it first: nothing changed, nothing said
    Unfinished,  // the story could not be placed (said in a box): it waits again as it was
};

// What one command (one Get, one Get all) took in: stories, photos and other files, each up to
// 32767, and the photos and files it had to leave where they were.
struct WorkflowTakeInCounters {
    int stories = 0;
    int photos = 0;
    int files = 0;
    QStringList left;  // "name (folder)" of each file not taken
};

struct TakeInResult {
    TakeInOutcome outcome = TakeInOutcome::Refused;
    QString path;  // with TakenIn: the story's path in the personal texts folder
};

// Takes in the story `name` whose file is `path`; its photos and files lie in `sourceFolder`.
// `windowCaption` titles the question about replacing a story of the same name. Everything is in
// place and the sources are gone when it returns.
TakeInResult TakeInWorkflowStory(const QString& name, const QString& path, const QString& sourceFolder,
                                 TakeInVariant variant, WorkflowTakeInCounters& counters,
                                 const QString& windowCaption);
// The same for one of many take-ins of a command: the copies join the batch, and the sources (the
// claimed story among them) go when the batch commits. The command commits before it lists the
// folders again.
TakeInResult TakeInWorkflowStory(const QString& name, const QString& path, const QString& sourceFolder,
                                 TakeInVariant variant, WorkflowTakeInCounters& counters,
                                 const QString& windowCaption, PublishBatch& batch);

// The history text of an interception: short date, time, " - ", gMsgInterceptedBy, " ", the
// user's own name (never the author shown on screen, which is the open story's).
QString InterceptionText();

// "hh:mm - Received stories: n, Received photos: n, Received other files: n".
QString TakeInSummaryText(const WorkflowTakeInCounters& counters);
// That text in the main window's message panel; then, when files were left behind, a box that
// names them.
void ShowTakeInSummary(const WorkflowTakeInCounters& counters);
// Only the box, for a command that ends without its summary.
void ReportFilesLeft(const WorkflowTakeInCounters& counters);

}  // namespace qb
