/*
 * Reads the Workflow and TextML sections of the configuration into program-wide variables, and
 * puts those variables back to their start values. ParseWorkflow first clears four flags. When
 * Workflow is present, it reads the attributes through the table-driven ReadFlags and ReadFolders
 * helpers and rebuilds the user, preferred-user and intercepted-user records from empty. The
 * intercept visibility is read last, whether or not Workflow is present. Each record is a count
 * with two parallel lists whose entry 0 is a placeholder; ClearRecord keeps that shape and
 * AppendToRecord grows it. ParseTextML fills the document-server values and puts default base
 * names in place of empty texts.
 */
#include "core/config_workflow.h"

#include "core/config_paths.h"
#include "core/config_reading.h"

#include <initializer_list>

namespace qb {

// Defined without initializers, these start as False, empty or 0 by static initialization. The
// user lists hold no placeholder entry 0 until ResetWorkflowSettings, or a load that finds
// Workflow, runs ClearRecord.
bool gWorkflowVisible;
bool gInterceptedUsersVisible;
bool gForceLogin;
bool gClearLogsAllowed;
bool gTrackingEnabled;
bool gTrackingDisplayAllowed;
bool gTrackingClearAllowed;
QString gPersonalTextsDirectory;
QString gPersonalArchivesDirectory;
QString gPersonalImagesDirectory;
bool gControlImagesDirectory;
QString gTrackingTextsDirectory;
QString gTrackingImagesDirectory;
QString gWorkflowDirectory;
QString gUpdatesDirectory;
QString gExportTextsDirectory;
QString gExportImagesDirectory;

// Once ClearRecord has run, each count equals its lists' size minus one: two users give a count of
// 2 and lists of 3 entries.
int gUserCount;
QStringList gUserNames;
QStringList gUserTypes;
int gPreferredUserCount;
QStringList gPreferredUserNames;
QStringList gPreferredUserTypes;
int gInterceptedUserCount;
QStringList gInterceptedUserNames;
QStringList gInterceptedUserTypes;

// Apart from gTextMLTrackingEnabled, which every ParseTextML call sets first, these change only
// when a TextML element is found.
bool gTextMLTrackingEnabled;
QString gTextMLServerName;
QString gTextMLTrackingDocBaseName;
bool gTextMLTrackingKeepVersions;
QString gTextMLExportDocBaseName;
bool gTextMLExportKeepVersions;

namespace {

// Both lists of a record start again at entry 0, which is no user.
void ClearRecord(int& count, QStringList& names, QStringList& types) {
    // Assigning a one-entry list, rather than clearing, puts the placeholder back at index 0, so a
    // user's index in the lists equals its number from 1 to count.
    count = 0;
    names = QStringList{QString()};
    types = QStringList{QString()};
}

// Name and type are appended together, so both lists keep the same length. Nothing is checked for
// duplicates: a name listed twice is counted twice.
void AppendToRecord(int& count, QStringList& names, QStringList& types, const QString& name, const QString& type) {
    names.append(name);
    types.append(type);
    ++count;
}

// "U" for a user without Type; "L <format>" for a layout destination, which receives an export.
QString WorkflowUserType(const XmlNode& user) {
    const QString type = AttributeText(user, QStringLiteral("Type"));
    if (type.isEmpty()) return QStringLiteral("U");
    // Only the first character of Type is kept, compared case-sensitively. Type "Layout" with
    // ExportFormat "RTF" gives "L RTF", Type "Group" gives "G", and "layout" gives "l" with no
    // format.
    const QString letter = type.left(1);
    if (letter == u"L") return letter + u' ' + AttributeText(user, QStringLiteral("ExportFormat"));
    return letter;
}

// A setting held in an attribute of Workflow.
struct FlagSetting {
    // The attribute name is converted from Latin-1 when it is read; target points at the global
    // that receives the value.
    const char* attribute;
    bool* target;
};
struct FolderSetting {
    const char* attribute;
    QString* target;
};

// Every flag in the table is read with False as ReadFlag's default. The list order is only the
// order of reading.
void ReadFlags(const XmlNode& element, std::initializer_list<FlagSetting> settings) {
    for (const FlagSetting& setting : settings) {
        *setting.target = ReadFlag(element, QString::fromLatin1(setting.attribute), false);
    }
}

// A relative folder lies in the program folder, so a newsroom folder copied anywhere keeps working.
void ReadFolders(const XmlNode& element, std::initializer_list<FolderSetting> settings) {
    // Each attribute's text goes through ConfiguredPath before it is stored.
    for (const FolderSetting& setting : settings) {
        *setting.target = ConfiguredPath(AttributeText(element, QString::fromLatin1(setting.attribute)));
    }
}

void ReadWorkflowAttributes(const XmlNode& workflow) {
    ReadFlags(workflow, {{"Visible", &gWorkflowVisible},
                         {"ForceLogin", &gForceLogin},
                         {"ClearLogsAllowed", &gClearLogsAllowed},
                         {"TrackingEnabled", &gTrackingEnabled},
                         {"TrackingDisplayAllowed", &gTrackingDisplayAllowed},
                         {"TrackingClearAllowed", &gTrackingClearAllowed}});
    ReadFolders(workflow, {{"PersonalTextsDirectory", &gPersonalTextsDirectory},
                           {"PersonalArchivesDirectory", &gPersonalArchivesDirectory},
                           {"PersonalImagesDirectory", &gPersonalImagesDirectory}});
    // This is the one Workflow flag read with True as its default, so it cannot share the table
    // above, which always passes False.
    gControlImagesDirectory = ReadFlag(workflow, QStringLiteral("ControlImagesDirectory"), true);
    ReadFolders(workflow, {{"TrackingTextsDirectory", &gTrackingTextsDirectory},
                           {"TrackingImagesDirectory", &gTrackingImagesDirectory},
                           {"WorkflowDirectory", &gWorkflowDirectory},
                           {"UpdatesDirectory", &gUpdatesDirectory},
                           {"ExportTextsDirectory", &gExportTextsDirectory},
                           {"ExportImagesDirectory", &gExportImagesDirectory}});
}

// Both records are cleared before the loop, so no user of an earlier load remains. A user marked
// Preferred goes into both records and gets a different number in each. With users A, B
// (preferred) and C, B is user 2 and preferred user 1.
void ReadUsers(const XmlNode& workflow) {
    ClearRecord(gUserCount, gUserNames, gUserTypes);
    ClearRecord(gPreferredUserCount, gPreferredUserNames, gPreferredUserTypes);
    const XmlNode users = ChildElement(workflow, QStringLiteral("Users"));
    for (const XmlNode& user : ChildElements(users, QStringLiteral("User"))) {
        const QString name = user.text();
        const QString type = WorkflowUserType(user);
        if (ReadFlag(user, QStringLiteral("Preferred"), false)) {
            AppendToRecord(gPreferredUserCount, gPreferredUserNames, gPreferredUserTypes, name, type);
        }
        AppendToRecord(gUserCount, gUserNames, gUserTypes, name, type);
    }
}

void ReadInterceptedUsers(const XmlNode& workflow) {
    ClearRecord(gInterceptedUserCount, gInterceptedUserNames, gInterceptedUserTypes);
    const XmlNode intercepted = ChildElement(workflow, QStringLiteral("InterceptedUsers"));
    for (const XmlNode& user : ChildElements(intercepted, QStringLiteral("User"))) {
        // Unlike ReadUsers, this stores the whole Type as written, with no "U" substitute, so a
        // user without Type gets an empty type.
        AppendToRecord(gInterceptedUserCount, gInterceptedUserNames, gInterceptedUserTypes, user.text(),
                       AttributeText(user, QStringLiteral("Type")));
    }
}

}  // namespace

void ParseWorkflow(const XmlNode& root) {
    // These four flags are cleared on every call, so a configuration without Workflow turns
    // workflow mode, log clearing and tracking off. In that case the folders, the other flags and
    // the user records keep their earlier values.
    gWorkflowVisible = false;
    gInterceptedUsersVisible = false;
    gClearLogsAllowed = false;
    gTrackingEnabled = false;
    const XmlNode workflow = ChildElement(root, QStringLiteral("Workflow"));
    if (!workflow.isNull()) {
        ReadWorkflowAttributes(workflow);
        // A new configuration never keeps a destination or a folder of the previous one.
        ReadUsers(workflow);
        ReadInterceptedUsers(workflow);
    }
    // This lookup sits after the if, so the intercept visibility is assigned on every call,
    // whether or not Workflow exists.
    const XmlNode intercepted = ChildElement(workflow, QStringLiteral("InterceptedUsers"));
    gInterceptedUsersVisible = ReadFlag(intercepted, QStringLiteral("Visible"), false);
}

void ParseTextML(const XmlNode& root) {
    // This is cleared first, so a configuration without TextML turns tracking off while the server
    // and base names keep their earlier values.
    gTextMLTrackingEnabled = false;
    const XmlNode textML = ChildElement(root, QStringLiteral("TextML"));
    if (textML.isNull()) return;
    gTextMLTrackingEnabled = ReadFlag(textML, QStringLiteral("TrackingEnabled"), false);
    gTextMLServerName = ChildTextOr(textML, QStringLiteral("ServerName"), QStringLiteral("localhost"));
    const XmlNode tracking = ChildElement(textML, QStringLiteral("TrackingDocBaseName"));
    // An empty element text gives the default base name. KeepVersions is an attribute of this same
    // element and defaults to True.
    gTextMLTrackingDocBaseName = tracking.text().isEmpty() ? QStringLiteral("QuillboxTracking") : tracking.text();
    gTextMLTrackingKeepVersions = ReadFlag(tracking, QStringLiteral("KeepVersions"), true);
    const XmlNode exports = ChildElement(textML, QStringLiteral("ExportDocBaseName"));
    gTextMLExportDocBaseName = exports.text().isEmpty() ? QStringLiteral("QuillboxExport") : exports.text();
    gTextMLExportKeepVersions = ReadFlag(exports, QStringLiteral("KeepVersions"), true);
}

// Everything goes to its start value: every flag False, including gControlImagesDirectory and the
// two KeepVersions flags whose load defaults are True. Every folder and name is emptied, and each
// of the three records goes back to count 0 with its placeholder.
void ResetWorkflowSettings() {
    for (bool* flag : {&gWorkflowVisible, &gInterceptedUsersVisible, &gForceLogin, &gClearLogsAllowed, &gTrackingEnabled,
                       &gTrackingDisplayAllowed, &gTrackingClearAllowed, &gControlImagesDirectory,
                       &gTextMLTrackingEnabled, &gTextMLTrackingKeepVersions, &gTextMLExportKeepVersions}) {
        *flag = false;
    }
    for (QString* text : {&gPersonalTextsDirectory, &gPersonalArchivesDirectory, &gPersonalImagesDirectory,
                          &gTrackingTextsDirectory, &gTrackingImagesDirectory, &gWorkflowDirectory,
                          &gUpdatesDirectory, &gExportTextsDirectory, &gExportImagesDirectory, &gTextMLServerName,
                          &gTextMLTrackingDocBaseName, &gTextMLExportDocBaseName}) {
        text->clear();
    }
    ClearRecord(gUserCount, gUserNames, gUserTypes);
    ClearRecord(gPreferredUserCount, gPreferredUserNames, gPreferredUserTypes);
    ClearRecord(gInterceptedUserCount, gInterceptedUserNames, gInterceptedUserTypes);
}

}  // namespace qb
