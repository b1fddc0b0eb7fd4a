#pragma once

#include <QList>
#include <QString>

#include <array>

#include "core/globals.h"

namespace qb {

// A story type as the configuration left it in lstStoryTypes and the hidden lists beside it.
struct StoryTypeRecord {
    QString name;
    int parts = 0;  // the parts used, as decimal digits: 1 to 7 the story parts, 0 the signature
    QString allCaps;
    QString minImages = QStringLiteral("0");
    QString maxImages = QStringLiteral("-1");
    std::array<QString, kStoryPartCount> minimumChars{};  // as written before the "-"
    std::array<int, kStoryPartCount> maximumChars{};
};

// The record of the type at that index of lstStoryTypes.
StoryTypeRecord ReadStoryTypeRecord(int index);

// The images a type wants. The images view stays offered unless MaxImages is exactly "0".
struct ImageLimits {
    int minimum = 0;
    int maximum = -1;  // -1 no maximum, 0 no image allowed
    bool imagesViewShown = true;

    friend bool operator==(const ImageLimits&, const ImageLimits&) = default;
};

// The limits of a type while the images view is configured; without it there are none.
ImageLimits ImageLimitsOf(const StoryTypeRecord& type, bool imagesVisible);

// What the story holds that a change of type may throw away.
struct StorySnapshot {
    int imageCount = 0;
    bool hasOtherFiles = false;
    std::array<bool, kStoryPartCount> partHasText{};  // blanks alone count as empty
    bool signatureHasText = false;
    bool imagesVisible = true;  // gImagesVisible
    std::array<QString, kStoryPartCount> partLabels{};
    QString signatureLabel;
};

enum class StoryTypeQuestion { UnlinkImages, UnlinkOtherFiles, MaxImages, EraseText, EraseSignature };

struct StoryTypeAsk {
    StoryTypeQuestion kind = StoryTypeQuestion::EraseText;
    int part = -1;  // EraseText: the story part
    QString text;

    friend bool operator==(const StoryTypeAsk&, const StoryTypeAsk&) = default;
};

// Everything a change to a type will do, worked out before anything is changed: the questions in
// the order they are asked (each No refuses the type, and the MaxImages question refuses whatever
// the answer), then what stands once every answer was Yes.
struct StoryTypePlan {
    ImageLimits limits;
    QList<StoryTypeAsk> questions;
    bool clearsAttachments = false;  // a Yes to an unlink question drops images and other files
    std::array<bool, kStoryPartCount> partUsed{};
    bool signatureUsed = false;
    std::array<int, kStoryPartCount> minimumChars{};
    std::array<int, kStoryPartCount> maximumChars{};
    std::array<bool, kAllCapsPartCount> allCaps{};
};

StoryTypePlan PlanStoryType(const StoryTypeRecord& type, const StorySnapshot& story);

// Whether a parts list (the decimal text of the held number) names part or signature digit d.
bool PartsListHas(int parts, int digit);

// The caption of lblImageMetadata and of the images frame for the limits in force.
QString ImageRulesCaption(const ImageLimits& limits);
QString ImagesFrameCaption(const ImageLimits& limits, int minSizeKB, int maxSizeKB);

// Handlers of the story-type, status and genre lists.
void lstStoryTypes_Click();
void lstStatus_Click();
void lstGenre_Click();

// Connects the three lists of the metadata panel to their handlers.
struct MetadataControls;
void ConnectStoryTypeLists(MetadataControls& metadata);

}  // namespace qb
