#pragma once

#include <QString>

namespace qb {

// Loading the newsroom configuration file gConfigurationPath (Quillbox.xml beside the program)
// into the program-wide variables and tables. What each section does to the main window's
// controls is shown through the hooks of core/configuration_hooks.h, right after the section is
// read. Every load reads the whole file, section by section in a fixed order:
//   FTPTransmission (required; ExportFormats read from inside it), SMTPTransmission, Workflow,
//   TextML, Metadata (required) with Keywords, Taxonomy and, inside Metadata, Forms, Status and
//   Genre, Story (required), NewsServices, Publications (required, with at least one
//   Publication), then the Interface and Messages texts.
// Only the first element of a name counts; the name of the document element does not matter.

// ---- Attributes of the document element ---------------------------------------------------------
extern QString gConfigurationVersion;      // Version; "???" when absent or empty
extern QString gStoriesEncoding;           // "UTF-8" only for exactly "UTF-8", else "ISO-8859-1"
extern QString gConfigurationDescription;  // Description
extern QString gConfigurationLanguage;     // Language
extern QString gClient;                    // Client: shown in the caption when not empty

// Loads the configuration. True when the file parsed and every required section was found.
// After a successful load an untouched new story (no file, not modified) takes the default story
// type, as the user's choice of it would.
// On False the message panel shows why with the error picture (a parse error with its line and
// position, or the missing section), the computer beeps once, and LastConfigurationError() holds
// the same text; the sections read before the failure keep what they stored, the later ones what
// the previous load gave them. Not re-entrant: a call made while a load runs returns False.
bool ParseConfiguration();

// Why the last ParseConfiguration() failed; "" after one that succeeded.
QString LastConfigurationError();

// Shows LastConfigurationError() in a critical message box, for start-up, where the status bar
// may not be seen yet. Nothing when the last load succeeded.
void ReportConfigurationError();

// Restores every configuration variable of this subsystem's sections (root attributes,
// transmission, workflow, TextML, export formats, metadata fields, keywords and taxonomy, story
// types, statuses and genres, story parts and news services, publications) to its value at
// program start.
void ResetConfiguration();

}  // namespace qb
