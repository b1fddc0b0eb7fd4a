#pragma once

namespace qb {

class XmlNode;

// The designed caption of mnuTipOfTheDay, which the tip window's title copies.
inline constexpr char kDesignedTipOfTheDay[] = "Tip of the Day";

// The steps of the Interface reader that go beyond its reading rules, each run at its place in
// the key sequence (interface_catalogue.inc) with the Interface element (null when missing).
// Steps on controls do nothing while there is no main window.

void HideStoryButtonWithoutViews(const XmlNode& interface);  // no view left: no "Story" button
void ShowUndoSeparator(const XmlNode& interface);            // mnuEditionSep1 beside Undo / Redo
// Each display tab takes its key's Short text, or its menu item's caption.
void ShortCaptionOfMetadataTab(const XmlNode& interface);
void ShortCaptionOfStoryTab(const XmlNode& interface);
void ShortCaptionOfZoomTab(const XmlNode& interface);
void ShortCaptionOfImagesTab(const XmlNode& interface);
void AddAttachmentTreeRoots(const XmlNode& interface);  // the "I" and "F" roots, once
void DisableLogsCommands(const XmlNode& interface);     // the story loader enables them
void ReadCharacterSets(const XmlNode& interface);
void FormatSeparatorsAfterQuestionsAnswers(const XmlNode& interface);
void FormatMenuFromItsItems(const XmlNode& interface);
void ShortAutoTypographyFromText(const XmlNode& interface);
void CaptionConfigurationEntry(const XmlNode& interface);  // with the configuration's language
// Visible "false" hides mnuToolsCheckLogs; otherwise it is shown only while the daily
// transmission logs are on (the FTP section hid it when they are off).
void SwitchCheckLogsCommand(const XmlNode& interface);
void ShowLogsAndTrackingSeparator(const XmlNode& interface);
void ReadApplications(const XmlNode& interface);  // the Applications submenu
void CaptionStyleSheetEntries(const XmlNode& interface);
void CaptionListPopups(const XmlNode& interface);  // Add, Remove, Modify of four popup menus
void TipOfTheDayFromMenu(const XmlNode& interface);
void KeepMetadataBoxFromLabel(const XmlNode& interface);

}  // namespace qb
