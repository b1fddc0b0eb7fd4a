#pragma once

// The state of the running program that every window reads and writes directly. The configuration
// values, the interface texts and the user preferences live in the headers of the code that fills
// them. Defaults are in the comments; ResetProgramState() restores them all.

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class QTreeWidgetItem;

namespace qb {

// ---- Program and files -------------------------------------------------------------------
inline const QString kProductName = QStringLiteral("Quillbox");
inline const QString kProductWebSite = QStringLiteral("https://quillbox.example.org/");

extern QString gAppVersion;               // "major.minor.revision", from the build
extern QString gIniPath;                  // Quillbox.ini in the program folder
extern QString gConfigurationPath;        // Quillbox.xml in the program folder
extern QString gTipOfTheDayPath;          // TipOfTheDay.xml in the program folder
extern QString gConfigurationUpdatePath;  // per-user configuration file last looked for
extern QString gSendFolder;               // program folder + "/Upload/"
extern QString gLogsFolder;               // gSendFolder + "Logs/"
extern QString gXSLTFolder;               // program folder + "/XSLT/"
extern QString gHTMLLogFile;              // full path of today's transmission log
extern QString gHTMLLogName;              // display name of today's transmission log
extern QString gDirStories;               // folder offered first by the story dialogs
extern QString gDirImages;                // folder offered first by the image and file dialogs

// ---- Main window -------------------------------------------------------------------------

// The tray icon of the workflow inbox. hWnd doubles as the marker of a shown icon: non-zero
// exactly while the icon is in the notification area.
struct TrayIconData {
    quintptr hWnd = 0;  // owner of the shown icon; 0 while no icon is shown
    int uID = 0;        // 1 once the icon has been added
    QIcon hIcon;        // picture of the current blink phase
    QString szTip;      // tooltip text
};

inline constexpr int kNewsWindowSlots = 5;

extern bool gFirstActivation;   // True: the next activation runs the first-activation tasks
extern bool gWordAvailable;     // True until the word processor proves unavailable
extern bool gAutoSizeBarH;      // True: spread the panes around SizeBarH evenly
extern bool gAutoSizeBar2H;     // True: spread the panes around SizeBar2H evenly
extern qint32 gColorText;       // colour of normal text runs, RGB(0, 0, 0)
extern qint32 gColorMarkers;    // colour of the non-printing marks, RGB(175, 175, 175)
extern int gPreferencesPage;    // page of the preferences dialog to open
extern int gBackupAutoCountdown;  // minutes left before the next automatic backup
extern std::array<QPointer<QWidget>, kNewsWindowSlots> gNewsWindows;  // open news windows by service
extern int gNewsWindowIndex;    // slot of the news window whose selection is being ordered
extern TrayIconData gTrayIconData;
extern int gTrayIconBlink;      // blink phase: 0 or 1

// ---- Story in the editor -----------------------------------------------------------------
inline constexpr int kStoryPartCount = 7;
inline constexpr int kAllCapsPartCount = 6;  // the last part has no capitals rule
enum TextBoxLengthColumn { kLengthMinimum = 0, kLengthCurrent = 1, kLengthMaximum = 2 };

extern QString gStoryFileName;   // file name with extension, no folder; empty for a new story
extern QString gStoryFolder;     // folder of the open story, no final separator
extern QString gStoryFileType;   // upper-case extension of the open file: "XML", "RTF", "DOC", "TXT"
extern QString gOpenStoryPath;   // full path of the file to open, import or add to the send list next
extern bool gIncludeBackupStories;  // the story search lists previous versions (.bml) too; False
extern bool gStoryModified;      // the story has unsaved changes
extern int gStoryTypeIndex;      // selected story type in lstStoryTypes; -1 for none
extern int gCurrentTextBox;      // 0: story part 0 to 6 that has or last had the focus; -1 for none
extern std::array<bool, kStoryPartCount> gTextBoxHighlighted;               // part carries highlight colouring
extern std::array<std::array<int, 3>, kStoryPartCount> gTextBoxLength;      // [part][TextBoxLengthColumn]
extern std::array<int, kStoryPartCount> gTextBoxNoteChars;                  // note text length held in the part
extern std::array<bool, kAllCapsPartCount> gAllCaps;                        // part typed in capitals
extern bool gQAActive;           // the question-and-answer layout is applied
extern int gImagesCopyfitSize;   // text space taken by the photos under the story type
extern std::array<QString, 4> gPublicationLevels;  // publication, classification, section, sub-section
extern bool gShowAllPublications;  // the publications tree shows every entry
extern bool gFrenchQuoteOpen;    // True: the next typed quotation mark closes a French quotation
extern QString gBodyXML;         // story body XML being assembled

// ---- Notes, search and language tools ----------------------------------------------------
extern QString gNoteText;        // initial text of the note or clipboard entry being created
extern bool gEditingNote;        // the note window edits a story note (True) or a clipboard entry
extern bool gNoteEditing;        // a note is being edited in the note window
extern int gSearchTextBox;       // story part being searched
extern int gSearchPosition;      // position of the last match in that part
extern QString gSynonymsWord;    // word whose synonyms are looked up

// ---- Images, other files and IPTC data ---------------------------------------------------
extern QString gImageFile;       // full path of the photo being added, changed or shown
extern QString gImageFileName;   // its file-name part
extern int gImageIndex;          // current image slot (node key "I" & n)
extern int gImageCount;          // photos attached to the story
extern int gStoryTypeMinImages;  // photo limits of the story type
extern int gStoryTypeMaxImages;  // -1 no limit, 0 no photo allowed
extern QString gOtherFile;       // full path of the other file being added or changed
extern QString gOtherFileName;   // its file-name part
extern int gOtherFileIndex;      // current other-file slot (node key "F" & n)
extern int gOtherFileCount;      // other files attached
extern bool gMacintoshAccents;   // IPTC texts are read as Mac Roman

// Datasets of IPTC record 2 of the current photo; repeated datasets are joined with "; ".
extern QString gIPTCDataObjectName;                     // 5
extern QString gIPTCDataEditStatus;                     // 7
extern QString gIPTCDataUrgency;                        // 10
extern QString gIPTCDataCategory;                       // 15
extern QString gIPTCDataSupplementalCategory;           // 20
extern QString gIPTCDataFixtureIdentifier;              // 22
extern QString gIPTCDataKeywords;                       // 25
extern QString gIPTCDataReleaseDate;                    // 30
extern QString gIPTCDataReleaseTime;                    // 35
extern QString gIPTCDataSpecialInstructions;            // 40
extern QString gIPTCDataReferenceService;               // 45
extern QString gIPTCDataReferenceDate;                  // 47
extern QString gIPTCDataReferenceNumber;                // 50
extern QString gIPTCDataDateCreated;                    // 55
extern QString gIPTCDataTimeCreated;                    // 60
extern QString gIPTCDataOriginatingProgram;             // 65
extern QString gIPTCDataProgramVersion;                 // 70
extern QString gIPTCDataObjectCycle;                    // 75
extern QString gIPTCDataByline;                         // 80
extern QString gIPTCDataBylineTitle;                    // 85
extern QString gIPTCDataCity;                           // 90
extern QString gIPTCDataProvinceState;                  // 95
extern QString gIPTCDataCountryCode;                    // 100
extern QString gIPTCDataCountryName;                    // 101
extern QString gIPTCDataOriginalTransmissionReference;  // 103
extern QString gIPTCDataHeadline;                       // 105
extern QString gIPTCDataCredit;                         // 110
extern QString gIPTCDataSource;                         // 115
extern QString gIPTCDataCopyrightNotice;                // 116
extern QString gIPTCDataContact;                        // 118
extern QString gIPTCDataCaptionAbstract;                // 120
extern QString gIPTCDataLocalCaption;                   // 121
extern QString gIPTCDataWriter;                         // 122
extern QString gIPTCDataImageType;                      // 130
extern QString gIPTCDataOther;  // the record-2 datasets not listed above, one line each

// The dataset number each IPTC variable holds, for the reader that fills them.
struct IPTCDatasetVariable {
    int dataset;
    QString* value;
};
inline constexpr int kIPTCDatasetCount = 34;
extern const std::array<IPTCDatasetVariable, kIPTCDatasetCount> kIPTCDatasetVariables;

// Empties every IPTC dataset variable, gIPTCDataOther included.
void ClearIPTCData();

// ---- Sending, export and logs ------------------------------------------------------------
extern QString gLogStoryFile;       // story file that receives the next history entry
extern QString gLogText;            // text of that entry
extern int gFTPServerIndex;         // selected FTP server, 1-based
extern int gSendListStoryCount;     // stories in the send list
extern int gSendListImageCount;     // photos in the send list
extern int gSendListFileCount;      // other files in the send list
extern QString gAddStoryFileName;   // file-name part, no extension, of the story being added
extern QString gAddStoryFolder;     // copy of gDirStories while a story is added
extern QString gExportSourceStory;  // story file being exported for sending
extern QString gExportFile;         // local output file of the export for one destination
extern QString gExportDestination;  // destination path of the exported file
extern QString gExportDestinationFolder;  // destination folder, for the workflow send
extern QString gRTFExport;          // the images of the story assembly, as RTF paragraphs for the RTF export
extern QString gRTFExportText;      // RTF of the assembled story (parts and signature); empty for an empty story

// ---- News and tracking windows -----------------------------------------------------------
extern qint32 gColorNewsAlreadyCopied;    // headline of an item copied whole, RGB(0, 0, 255)
extern qint32 gColorNewsPartiallyCopied;  // headline of an item copied in part, RGB(128, 128, 128)
extern bool gTrackingMessageSend;         // the message window composes (True) or shows a message

// ---- INI access scratch: every INI reader and writer goes through these ----------------------
extern QString gIniSection;
extern QString gIniKey;
extern QString gIniValue;
extern int gIniResult;

// ---- Scratch tree nodes ------------------------------------------------------------------
// Nodes of the tree a procedure is building or walking; they belong to that tree and carry no
// value from one procedure to the next.
extern QTreeWidgetItem* gNode;
extern QTreeWidgetItem* gNode2;
extern QTreeWidgetItem* gNode3;

// Restores every program-wide variable of this header to its built-in default, then runs the
// registered resets of the folders above (the editor's state, …). Windows held in gNewsWindows
// and tree nodes are forgotten, not closed or deleted.
void ResetProgramState();

// Adds a folder's reset to those ResetProgramState runs; a folder registers it when the program
// starts, beside the definitions of its variables.
void RegisterStateReset(void (*reset)());

}  // namespace qb
