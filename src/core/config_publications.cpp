#include "core/config_publications.h"

#include <QTreeWidget>

#include "core/config_reading.h"
#include "core/config_sections.h"
#include "platform/colors/system_colors.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/tree_nodes.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"

namespace qb {

bool gClassificationIsGeneral;

namespace {

const QString kGeneralTag = QStringLiteral("CG");

bool IsNotPreferred(const XmlNode& element) {
    return AttributeText(element, QStringLiteral("Preferred")) == u"false";
}

// "G" for a general classification, "L" for a local one, "" for any other Type.
QString ClassificationLetter(const XmlNode& classification) {
    const QString type = AttributeText(classification, QStringLiteral("Type"));
    if (type == u"General") return QStringLiteral("G");
    if (type == u"Local") return QStringLiteral("L");
    return {};
}

QString SubSectionCodes(const XmlNode& subSection) {
    const QString code1 = AttributeText(subSection, QStringLiteral("Code1"));
    const QString code2 = AttributeText(subSection, QStringLiteral("Code2"));
    return code2.isEmpty() ? code1 : code1 + u'/' + code2;
}

// Builds the tree level by level. Without a main window nothing is drawn, but the flags that the
// rest of the program reads are still worked out.
class PublicationsReader {
public:
    explicit PublicationsReader(bool showAll) : showAll_(showAll) {
        if (HasMainWindow()) {
            tree_ = MainWindow().treePublications;
            pictures_ = &MainWindow().ImageListTrees;
        }
        general_ = ColorFromValue(gClassificationColorGeneral);
        local_ = ColorFromValue(gClassificationColorLocal);
    }

    void Read(const XmlNode& publications) {
        for (const XmlNode& publication : ChildElements(publications, QStringLiteral("Publication"))) {
            if (Skipped(publication)) continue;
            // Each publication is built whole, then put into the tree in one insertion.
            QTreeWidgetItem* node = Add(nullptr, u'P', ++publicationCount_, publication, kPicturePublication);
            SetNodeTag(node, QStringLiteral("P"));
            ReadClassifications(publication, node, publicationCount_ == 1);
            if (node == nullptr) continue;
            AttachNode(tree_, nullptr, node);
            node->setExpanded(true);
        }
    }

    // True when the first classification of the first publication shown is general, or when
    // no publication shows a classification.
    bool FirstClassificationIsGeneral() const {
        return publicationCount_ == 0 || firstClassificationTag_.isNull() || firstClassificationTag_ == kGeneralTag;
    }

    bool NotPreferredSeen() const { return notPreferredSeen_; }

private:
    bool Skipped(const XmlNode& element) {
        if (!IsNotPreferred(element)) return false;
        notPreferredSeen_ = true;
        return !showAll_;
    }

    // A node under parent (which is not in the tree yet), or a publication to be attached.
    QTreeWidgetItem* Add(QTreeWidgetItem* parent, QChar letter, int number, const XmlNode& element, int picture) {
        if (tree_ == nullptr) return nullptr;
        QTreeWidgetItem* node =
            NewNode(letter + QString::number(number), AttributeText(element, QStringLiteral("Name")));
        SetNodeImage(node, picture);
        node->setIcon(0, pictures_->Image(picture));
        if (parent != nullptr) parent->addChild(node);
        return node;
    }

    void Colour(QTreeWidgetItem* node, bool local) const {
        if (node != nullptr) node->setForeground(0, local ? local_ : general_);
    }

    void ReadClassifications(const XmlNode& publication, QTreeWidgetItem* parent, bool firstPublication) {
        for (const XmlNode& classification : ChildElements(publication, QStringLiteral("Classification"))) {
            if (Skipped(classification)) continue;
            const QString letter = ClassificationLetter(classification);
            const QString tag = u'C' + letter;
            if (firstPublication && firstClassificationTag_.isNull()) firstClassificationTag_ = tag;
            const bool local = letter == u"L";
            QTreeWidgetItem* node = Add(parent, u'C', ++classificationCount_, classification, kPictureClassification);
            SetNodeTag(node, tag);
            Colour(node, local);
            ReadSections(classification, node, local);
        }
    }

    void ReadSections(const XmlNode& classification, QTreeWidgetItem* parent, bool local) {
        for (const XmlNode& section : ChildElements(classification, QStringLiteral("Section"))) {
            if (Skipped(section)) continue;
            QTreeWidgetItem* node = Add(parent, u'S', ++sectionCount_, section, kPictureSection);
            SetNodeTag(node, QStringLiteral("S"));
            Colour(node, local);
            ReadSubSections(section, node, local);
        }
    }

    void ReadSubSections(const XmlNode& section, QTreeWidgetItem* parent, bool local) {
        for (const XmlNode& subSection : ChildElements(section, QStringLiteral("SubSection"))) {
            if (Skipped(subSection)) continue;
            QTreeWidgetItem* node = Add(parent, u'T', ++subSectionCount_, subSection, kPictureSubSection);
            SetNodeTag(node, u'T' + SubSectionCodes(subSection));
            Colour(node, local);
        }
    }

    bool showAll_ = false;
    QTreeWidget* tree_ = nullptr;
    const ImageList* pictures_ = nullptr;
    QColor general_;
    QColor local_;
    int publicationCount_ = 0;
    int classificationCount_ = 0;
    int sectionCount_ = 0;
    int subSectionCount_ = 0;
    bool notPreferredSeen_ = false;
    QString firstClassificationTag_;  // null until the first publication shows a classification
};

void ShowPreferredAndFullCommands(bool shown) {
    if (!HasMainWindow()) return;
    SetShown(MainWindow().mnuDisplayMetadataPreferred, shown);
    SetShown(MainWindow().mnuDisplayMetadataFull, shown);
}

}  // namespace

bool BuildPublicationsTree(const XmlNode& publications, bool showAll, bool* firstClassificationIsGeneral) {
    PublicationsReader reader(showAll);
    if (HasMainWindow()) {
        // Thousands of nodes: draw once at the end.
        MainWindow().treePublications->setUpdatesEnabled(false);
    }
    reader.Read(publications);
    if (HasMainWindow()) MainWindow().treePublications->setUpdatesEnabled(true);
    if (firstClassificationIsGeneral != nullptr) *firstClassificationIsGeneral = reader.FirstClassificationIsGeneral();
    return reader.NotPreferredSeen();
}

void ParsePublications(const XmlNode& publications) {
    ShowPreferredAndFullCommands(BuildPublicationsTree(publications, /*showAll*/ false, &gClassificationIsGeneral));
}

void ResetPublicationSettings() {
    gClassificationIsGeneral = false;
}

}  // namespace qb
