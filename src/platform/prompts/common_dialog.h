#pragma once

#include <QString>

class QPrinter;

namespace qb {

// The main window's common dialog: one object behind the story, image and file dialogs, whose
// properties keep their values from one use to the next, so that a dialog proposes what the one
// before it left (the folder, the last file name). The dialogs themselves go through AppPrompts().
class CommonDialog {
public:
    QString InitDir;      // the folder shown first
    QString DialogTitle;  // empty: the program's title
    // Pairs of a description and its patterns, all separated by "|" ("Stories XML (*.xml)|*.xml").
    // The description is shown as it is written; the patterns choose the files.
    QString Filter;
    int FilterIndex = 1;  // 1-based: the filter offered first
    QString FileName;     // in: the name proposed; out: the full path chosen

    // Each shows its dialog and, unless it was cancelled, puts the chosen path into FileName.
    // False when cancelled.
    bool ShowOpen();
    bool ShowSave();
    // The print dialog: the user chooses where `printer` prints. False when cancelled.
    bool ShowPrinter(QPrinter& printer);

    // Where a file dialog starts: FileName inside InitDir (FileName alone when it names a folder
    // of its own), or InitDir when no name is proposed.
    QString StartPath() const;
};

CommonDialog& CommonDialog1();

// Every property back to its start value.
void ResetCommonDialog();

}  // namespace qb
