#pragma once

#include "platform/widgets/control_registry.h"

#include <QList>
#include <QString>

#include <array>

#include "core/globals.h"
#include "platform/widgets/image_list.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace qb {

class UpDown;

// A taxonomy topic chosen for the story: its name and its code (FormalItem).
struct TaxonomyTopic {
    QString text;
    int code = 0;

    friend bool operator==(const TaxonomyTopic&, const TaxonomyTopic&) = default;
};

// The metadata panel: the column of trees at the left, the metadata frame with its rows of
// fields, the two drop-down calendars, and the signature below the story parts.
struct MetadataControls {
    // Column of trees, with the splitter bars between them and the one against the frames.
    QTreeWidget* treePublications = nullptr;
    QTreeWidget* treeTaxonomy = nullptr;
    QTreeWidget* treeKeywords = nullptr;
    QFrame* SizeBarH = nullptr;
    QFrame* SizeBar2H = nullptr;
    QFrame* SizeBarV = nullptr;
    // Pictures of the publications, taxonomy and keywords trees, numbered as TreePicture says.
    ImageList ImageListTrees{16};


    QFrame* FrameMetadata = nullptr;
    QPushButton* cmdMetadata = nullptr;
    QPushButton* cmdMetadataTooltip = nullptr;  // beside the story parts; carries the summary tooltip
    QLabel* lblMetadataLocked = nullptr;

    // Identity row: caption labels and value labels.
    QLabel* lblAuthor = nullptr;
    QLabel* lblTxtAuthor = nullptr;
    QLabel* lblEmail = nullptr;
    QLabel* lblTxtEmail = nullptr;
    QLabel* lblGroup = nullptr;
    QLabel* lblTxtGroup = nullptr;
    QLabel* lblInitials = nullptr;
    QLabel* lblTxtInitials = nullptr;

    // Dates row. Item 0 of the date label pairs shows date and time; item 1 (hidden) holds the
    // date in its text and the time in its tag.
    QLabel* lblPublicationDate = nullptr;
    QLineEdit* txtPublicationDate = nullptr;
    UpDown* udDate = nullptr;
    QPushButton* cmdDate = nullptr;
    QCalendarWidget* MonthViewPublicationDate = nullptr;
    QLabel* lblPublicationNumber = nullptr;
    QLineEdit* txtPublicationNumber = nullptr;
    UpDown* udNumber = nullptr;
    QCheckBox* chkColdStory = nullptr;
    QLabel* lblEventDate = nullptr;
    QLineEdit* txtEventDate = nullptr;
    UpDown* udEventDate = nullptr;
    QPushButton* cmdEventDate = nullptr;
    QCalendarWidget* MonthViewEventDate = nullptr;
    QLabel* lblCreationDate = nullptr;
    std::array<QLabel*, 2> lblTxtCreationDate{};
    QLabel* lblLastSaveDate = nullptr;
    std::array<QLabel*, 2> lblTxtLastSaveDate{};

    // Publication fields, filled from the publications tree.
    QLabel* lblPublication = nullptr;
    QLineEdit* txtPublication = nullptr;
    QLabel* lblClassification = nullptr;
    QLineEdit* txtClassification = nullptr;
    QLabel* lblSectionGeneral = nullptr;
    QLineEdit* txtSectionGeneral = nullptr;
    QLabel* lblSubSectionGeneral = nullptr;
    QLineEdit* txtSubSectionGeneral = nullptr;
    QLabel* lblSectionLocal = nullptr;
    QLineEdit* txtSectionLocal = nullptr;
    QLabel* lblSubSectionLocal = nullptr;
    QLineEdit* txtSubSectionLocal = nullptr;
    QLabel* lblCodeLocal1 = nullptr;
    QLineEdit* txtCodeLocal1 = nullptr;
    QLabel* lblCodeLocal2 = nullptr;
    QLineEdit* txtCodeLocal2 = nullptr;

    // Classification row: drop-down lists and the keep-metadata box.
    QLabel* lblStoryTypes = nullptr;
    QComboBox* lstStoryTypes = nullptr;
    QLabel* lblStatus = nullptr;
    QComboBox* lstStatus = nullptr;
    QLabel* lblGenre = nullptr;
    QComboBox* lstGenre = nullptr;
    QLabel* lblKeepMetadata = nullptr;
    QCheckBox* chkKeepMetadata = nullptr;

    // The taxonomy topics chosen for the story, in the order of the taxonomy tree or the file.
    QList<TaxonomyTopic> lstTaxonomy;

    // Signature, below the story parts.
    QLineEdit* txtSignature = nullptr;
    std::array<QPushButton*, 2> cmdSignature{};
};

// Numbers of the pictures in ImageListTrees.
enum TreePicture {
    kPicturePublication = 1,
    kPictureClassification = 2,
    kPictureSection = 3,
    kPictureSubSection = 4,
    kPictureTaxonomyRoot = 5,
    kPictureTopicWithSubTopics = 6,
    kPictureTopic = 7,
    kPictureKeywordsRoot = 8,
    kPictureKeywordCategory = 9,
    kPictureKeyword = 10,
};

// The metadata panel's controls, as the main window registered them.
inline MetadataControls& MetadataUi() {
    return ControlRegistry<MetadataControls>::Get();
}


}  // namespace qb
