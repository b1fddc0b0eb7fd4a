/*
 * Applies the Story and NewsServices sections to globals and to the main window's controls. Story
 * parts, the signature and the notes set captions, heights and visibility. News services set the
 * menu, toolbar entries, recipient parts and category lists. A hidden part is marked by its tag
 * and keeps its former height in a dynamic property, so a later load can restore it. Controls are
 * touched only when HasMainWindow holds, while several globals are set either way;
 * ResetStorySectionSettings clears those globals.
 */
#include "core/config_story_sections.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include <optional>

#include "core/config_export_exchange.h"
#include "core/config_marks.h"
#include "core/config_reading.h"
#include "core/config_sections.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/vb/vb_convert.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/tree_nodes.h"
#include "shell/frm_quillbox.h"
#include "core/status_messages.h"

namespace qb {

QString gNotesName;
QString gNotesToolTipText;
bool gNotesVisible;
bool gManageAllNotes;
int gHeadLineRecipient;
int gTextRecipient;
QString gNewsCategoriesName;
QString gNewsAllCategories;

namespace {

// Name of a dynamic Qt property set on the part's box with setProperty.
const char* const kShownHeightProperty = "qbShownHeight";  // a hidden part's height before it was hidden
const QString kNewsServiceButton = QStringLiteral("NewsService");

// ---- Story parts ---------------------------------------------------------------------------

void HidePart(frmQuillbox& w, int part) {
    RichTextBox* box = w.TextBox[part];
    // Saved only when the part is not already hidden, so hiding twice does not overwrite the kept
    // height with 0.
    if (Tag(box) != kInvisibleMark) box->setProperty(kShownHeightProperty, box->height());
    SetShown(w.lblTextBox[part], false);
    SetShown(w.lblNbTextBox[part], false);
    SetShown(box, false);
    SetHeightPixels(box, 0);
    // RestoreHiddenPart recognises a hidden part by this tag alone.
    SetTag(box, kInvisibleMark);
}

// A part that an earlier configuration hid is in use again: which story type shows it is the
// story type's business, but it must no longer be barred.
void RestoreHiddenPart(frmQuillbox& w, int part) {
    RichTextBox* box = w.TextBox[part];
    // A part without the mark has no kept height to restore.
    if (Tag(box) != kInvisibleMark) return;
    SetTag(box, QString());
    SetShown(w.lblTextBox[part], true);
    SetShown(w.lblNbTextBox[part], true);
    SetHeightPixels(box, box->property(kShownHeightProperty).toInt());
}

void ReadPart(int part, const XmlNode& element) {
    const QString name = AttributeText(element, QStringLiteral("Name")).trimmed();
    const QString height = AttributeText(element, QStringLiteral("Height")).trimmed();
    const bool hidden = AttributeText(element, QStringLiteral("Visible")).trimmed() == u"false";

    // Filled only while still empty, so an earlier value is kept.
    if (gNewsMLMappingTextBox[part].isEmpty()) gNewsMLMappingTextBox[part] = name;
    if (!HasMainWindow()) return;
    frmQuillbox& w = MainWindow();
    SetCaption(w.lblTextBox[part], name);
    // Restoring comes before Height so a configured height overrides the kept one; hiding comes
    // after it, so a part shown until now keeps the configured height for a later restore.
    if (!hidden) RestoreHiddenPart(w, part);
    // Height is taken only when numeric, converted with Val and CLng, and applied in twips.
    if (IsNumeric(height)) SetHeightTwips(w.TextBox[part], CLng(Val(height)));
    if (hidden) HidePart(w, part);
}

void ReadSignature(const XmlNode& signature) {
    if (signature.isNull() || !HasMainWindow()) return;
    frmQuillbox& w = MainWindow();
    const QString name = AttributeText(signature, QStringLiteral("Name"));
    // An empty Name keeps the button's present caption.
    if (!name.isEmpty()) SetCaption(w.cmdSignature[0], name);
    const bool shown = AttributeText(signature, QStringLiteral("Visible")) != u"false";
    for (QWidget* control : {static_cast<QWidget*>(w.cmdSignature[0]), static_cast<QWidget*>(w.cmdSignature[1]),
                             static_cast<QWidget*>(w.txtSignature)})
        SetShown(control, shown);
    // The tag marks the signature text as hidden; an empty tag clears that mark.
    SetTag(w.txtSignature, shown ? QString() : kInvisibleMark);
}

void ReadNotes(const XmlNode& notes) {
    if (notes.isNull()) return;
    // AttributeTextOr gives the fallback text when the attribute is absent or empty.
    gNotesName = AttributeTextOr(notes, QStringLiteral("Name"), QStringLiteral("Notes"));
    const QString addHere = AttributeTextOr(notes, QStringLiteral("AddHere"), QStringLiteral("Add note here"));
    gNotesToolTipText = AttributeTextOr(notes, QStringLiteral("ToolTipText"),
                                        QStringLiteral("Enter key to add / Del key to delete"));
    gNotesVisible = AttributeText(notes, QStringLiteral("Visible")) != u"false";
    gManageAllNotes = AttributeText(notes, QStringLiteral("ManageAllNotes")) != u"false";
    // The globals above are set even without a main window; only the controls depend on it.
    if (!HasMainWindow()) return;
    frmQuillbox& w = MainWindow();
    SetCaption(w.mnuPopupAddNote, addHere);
    SetToolTipText(w.treeNotes, gNotesToolTipText);
    SetShown(w.treeNotes, gNotesVisible);
    // The tree is enabled exactly when it is shown.
    SetEnabledState(w.treeNotes, gNotesVisible);
}

// The root that counts the story's notes; an earlier load's root stays with the notes under it.
void AddNotesRoot() {
    if (!HasMainWindow()) return;
    QTreeWidget* tree = MainWindow().treeNotes;
    const QString key = QStringLiteral("N1");
    // An existing "N1" root is kept as it is, caption included, so its notes survive a reload.
    if (FindNode(tree, key) != nullptr) return;
    // A new root starts its note count at " [0]".
    AddNode(tree, nullptr, key, gNotesName + QStringLiteral(" [0]"))->setExpanded(true);
}

// ---- News services -------------------------------------------------------------------------

QAction* NewsServiceButton() {
    KeyedToolbar* toolbar = MainWindow().ToolbarTools;
    // Gives nullptr when the Tools toolbar does not exist.
    return toolbar != nullptr ? toolbar->Button(kNewsServiceButton) : nullptr;
}

void ShowNewsServicesCommands(bool shown) {
    if (!HasMainWindow()) return;
    SetShown(MainWindow().mnuNewsServices, shown);
    SetShown(NewsServiceButton(), shown);
}

// A part number 1 to 7 as a part index; nothing for another value, which names no part.
std::optional<int> RecipientPart(const QString& text) {
    bool overflow = false;
    // Val(text) - 1 converted with overflow detection: "4" gives 3, while "0" gives -1 and "9"
    // gives 8, both refused with seven parts.
    const int part = CInt(Val(text) - 1, &overflow);
    if (overflow || part < 0 || part >= kStoryPartCount) return std::nullopt;
    return part;
}

// Reads one recipient into target; returns a complaint for a value that names no part.
QString ReadRecipient(const XmlNode& newsServices, const char* attribute, int defaultPart, int& target) {
    const QString text = AttributeText(newsServices, QString::fromLatin1(attribute));
    // An empty attribute takes the default silently; only a non-empty value naming no part yields
    // nullopt and a complaint. Example: TextRecipient "12" sets gTextRecipient to 6 and reports
    // "part 7 is used".
    const std::optional<int> part = text.isEmpty() ? defaultPart : RecipientPart(text);
    target = part.value_or(defaultPart);
    if (part.has_value()) return {};
    return QStringLiteral("%1 \"%2\" is not a part from 1 to 7, part %3 is used")
        .arg(QString::fromLatin1(attribute), text)
        .arg(defaultPart + 1);
}

void ReadRecipients(const XmlNode& newsServices) {
    QStringList complaints;
    // Both recipients are read before the loop, so both complaints are joined into one status
    // message.
    for (const QString& complaint :
         {ReadRecipient(newsServices, "HeadLineRecipient", kDefaultHeadLineRecipient, gHeadLineRecipient),
          ReadRecipient(newsServices, "TextRecipient", kDefaultTextRecipient, gTextRecipient)}) {
        if (!complaint.isEmpty()) complaints << complaint;
    }
    if (!complaints.isEmpty())
        ShowStatusMessage(QStringLiteral("News services: ") + complaints.join(QStringLiteral("; ")), /*error*/ true);
}

QString WithFinalBackslash(const QString& folder) {
    // Adds the backslash only when missing: "C:\feed" becomes "C:\feed\", and "C:\feed\" stays.
    return folder.endsWith(u'\\') ? folder : folder + u'\\';
}

void ReadNewsService(frmQuillbox& w, int place, const XmlNode& service) {
    QAction* item = w.mnuNewsService[place];
    const QString name = AttributeText(service, QStringLiteral("Name"));
    if (!name.isEmpty()) SetCaption(item, name);
    // The toolbar entry gets index place + 1 and key "k" plus place, for example "k0" for the
    // first service.
    if (KeyedToolbar* toolbar = w.ToolbarTools)
        toolbar->AddButtonMenu(kNewsServiceButton, place + 1, u'k' + QString::number(place), name);

    const QString repository = AttributeText(service, QStringLiteral("Repository"));
    const QString archives = AttributeText(service, QStringLiteral("ArchivesRepository"));
    // Without a Repository the item's tag is left as it was, even when ArchivesRepository is
    // given.
    if (!repository.isEmpty()) {
        SetTag(item, archives.isEmpty() ? WithFinalBackslash(repository)
                                        : WithFinalBackslash(repository) + u'|' + WithFinalBackslash(archives));
    }
    SetShown(item, true);
}

void ReadNewsCategories(const XmlNode& newsServices) {
    const XmlNode categories = ChildElement(newsServices, QStringLiteral("Categories"));
    // An absent Categories element leaves the name, the all-categories entry and both lists as the
    // last load set them.
    if (categories.isNull()) return;
    gNewsCategoriesName = AttributeText(categories, QStringLiteral("Name"));
    gNewsAllCategories = AttributeText(categories, QStringLiteral("AllCategories"));
    if (!HasMainWindow()) return;
    QListWidget* names = MainWindow().lstNewsCategories[0];
    QListWidget* codes = MainWindow().lstNewsCategories[1];
    // Both lists are cleared together so that display names and codes stay index-aligned.
    names->clear();
    codes->clear();
    for (const XmlNode& category : ChildElements(categories, QStringLiteral("Category"))) {
        const QString name = category.text();
        const QString code = AttributeText(category, QStringLiteral("FormalName"));
        // A category missing its text or its FormalName is skipped in both lists, keeping them
        // aligned.
        if (name.isEmpty() || code.isEmpty()) continue;
        names->addItem(name);
        codes->addItem(code);
    }
}

}  // namespace

void ParseStorySection(const XmlNode& story) {
    for (int part = 0; part < kStoryPartCount; ++part) {
        // Elements TextBox1 to TextBox7 map to parts 0 to 6; a missing element leaves its part
        // unchanged.
        const XmlNode element = ChildElement(story, QStringLiteral("TextBox") + QString::number(part + 1));
        if (!element.isNull()) ReadPart(part, element);
    }
    ReadSignature(ChildElement(story, QStringLiteral("Signature")));
    ReadNotes(ChildElement(story, QStringLiteral("Notes")));
    // Runs after ReadNotes so that a newly created root uses this load's notes name.
    AddNotesRoot();
}

void ParseNewsServices(const XmlNode& root) {
    const XmlNode newsServices = ChildElement(root, QStringLiteral("NewsServices"));
    // When the section is absent or Visible is exactly "false", the commands are hidden and the
    // recipients, services and categories keep their earlier values.
    if (newsServices.isNull() || AttributeText(newsServices, QStringLiteral("Visible")) == u"false") {
        ShowNewsServicesCommands(false);
        return;
    }
    ShowNewsServicesCommands(true);
    if (HasMainWindow()) {
        frmQuillbox& w = MainWindow();
        const QString name = AttributeText(newsServices, QStringLiteral("Name"));
        if (!name.isEmpty()) SetCaption(w.mnuNewsServices, name);
        // The tooltip copies the menu caption after any rename, so it shows the configured name or
        // the existing one.
        SetToolTipText(NewsServiceButton(), Caption(w.mnuNewsServices));
    }
    ReadRecipients(newsServices);
    if (HasMainWindow()) {
        const QList<XmlNode> services = ChildElements(newsServices, QStringLiteral("NewsService"));
        // At most kNewsServiceCount services are read, in document order; further elements are
        // ignored.
        for (int place = 0; place < services.size() && place < kNewsServiceCount; ++place)
            ReadNewsService(MainWindow(), place, services.at(place));
    }
    ReadNewsCategories(newsServices);
}

// Restores the start values: empty texts, false flags and part 0 for both recipients.
void ResetStorySectionSettings() {
    gNotesName.clear();
    gNotesToolTipText.clear();
    gNotesVisible = false;
    gManageAllNotes = false;
    gHeadLineRecipient = 0;
    gTextRecipient = 0;
    gNewsCategoriesName.clear();
    gNewsAllCategories.clear();
}

}  // namespace qb
