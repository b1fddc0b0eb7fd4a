#pragma once

#include <QString>
#include <QStringList>

namespace qb {

class XmlNode;

// The newsroom's shared folders and document server: the Workflow and TextML sections of the
// configuration. Values at program start (and after ResetWorkflowSettings): "", False and empty
// records; a load that finds a section gives the defaults named here.

// ---- Workflow: attributes ------------------------------------------------------------------------
extern bool gWorkflowVisible;            // False: workflow mode on
extern bool gInterceptedUsersVisible;    // False: the intercept commands are offered
extern bool gForceLogin;                 // False: the login window opens at every start
extern bool gClearLogsAllowed;           // False: the user may clear the list of logs
extern bool gTrackingEnabled;            // False: saved stories are also copied to the tracking folders
extern bool gTrackingDisplayAllowed;     // False: the tracking window may be shown
extern bool gTrackingClearAllowed;       // False: the user may clear tracking entries
extern QString gPersonalTextsDirectory;     // "": folders as written, no separator added or removed
extern QString gPersonalArchivesDirectory;  // ""
extern QString gPersonalImagesDirectory;    // ""
extern bool gControlImagesDirectory;     // True: images must come from the personal image folder
extern QString gTrackingTextsDirectory;  // ""
extern QString gTrackingImagesDirectory; // ""
extern QString gWorkflowDirectory;       // "": root of the workflow folders
extern QString gUpdatesDirectory;        // "": folder of per-user configuration updates
extern QString gExportTextsDirectory;    // ""
extern QString gExportImagesDirectory;   // ""

// ---- The WorkflowUser and InterceptedUser records --------------------------------------------------
// Parallel lists numbered from 1 to their count; each list holds count + 1 entries, entry 0 unused.
// A user's type is the first character of its Type ("U" when none); a type starting with "L" is
// "L", a blank and the user's ExportFormat. The preferred lists hold the users marked Preferred
// "true", in the same order.
extern int gUserCount;
extern QStringList gUserNames;
extern QStringList gUserTypes;
extern int gPreferredUserCount;
extern QStringList gPreferredUserNames;
extern QStringList gPreferredUserTypes;
// Folders whose stories may be intercepted: the text and the whole Type as written ("Group" for
// a group).
extern int gInterceptedUserCount;
extern QStringList gInterceptedUserNames;
extern QStringList gInterceptedUserTypes;

// ---- TextML --------------------------------------------------------------------------------------
extern bool gTextMLTrackingEnabled;         // False: saved stories are also stored in the tracking base
extern QString gTextMLServerName;           // "localhost" when empty
extern QString gTextMLTrackingDocBaseName;  // "QuillboxTracking" when empty
extern bool gTextMLTrackingKeepVersions;    // True
extern QString gTextMLExportDocBaseName;    // "QuillboxExport" when empty
extern bool gTextMLExportKeepVersions;      // True

// Reads Workflow when present, rebuilding its user records from empty; present or not, shows the
// workflow and interception commands as the (new or kept) settings say.
void ParseWorkflow(const XmlNode& root);
// Reads TextML when present; absent, only gTextMLTrackingEnabled changes (to False).
void ParseTextML(const XmlNode& root);

// The values at program start.
void ResetWorkflowSettings();

}  // namespace qb
