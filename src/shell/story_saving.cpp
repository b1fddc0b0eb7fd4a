/*
 * Routes the story's saves through savers that can be replaced, held in one function-local value;
 * an empty member falls back to WriteStoryXML or SaveStoryFile. AskSaveModifiedStory asks the save
 * question, saves on Yes by name or in place, and judges whether the save happened by reading
 * gStoryModified afterwards.
 */
#include "shell/story_saving.h"

#include <utility>

#include "core/globals.h"
#include "library/library_services.h"
#include "library/save_question.h"
#include "platform/prompts/prompts.h"
#include "story/story_services.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// Created on first use, with both members empty, so the default writers are used until
// SetStorySaving installs others.
StorySaving& Savers() {
    static StorySaving savers;
    return savers;
}

}  // namespace

StorySaving SetStorySaving(StorySaving saving) {
    // The previous savers are handed back so that ScopedStorySaving can put them back when its
    // scope ends.
    return std::exchange(Savers(), std::move(saving));
}

void WriteStoryInPlace(bool automatic) {
    if (Savers().writeInPlace)
        Savers().writeInPlace(automatic);
    else
        WriteStoryXML(automatic);
}

void SaveStoryWithName() {
    if (Savers().saveWithName)
        Savers().saveWithName();
    else
        SaveStoryFile();
}

// The answer stands for the save that follows: a new story goes straight to the save dialog.
bool AskSaveModifiedStory() {
    if (!gStoryModified)
        return true;
    SaveQuestionScope once;
    switch (AskSaveQuestion()) {
    case PromptAnswer::Yes:
        if (gStoryFileName.isEmpty())
            SaveStoryWithName();
        else
            WriteStoryInPlace(false);
        // The savers do not report success; a save that happened has cleared gStoryModified, any
        // other outcome leaves it set and gives false.
        return !gStoryModified;
    case PromptAnswer::No:
        return true;
    // Cancel and any other answer keep the story as it is and stop the command that asked.
    default:
        return false;
    }
}

}  // namespace qb
