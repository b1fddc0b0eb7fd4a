#pragma once

namespace qb {

// What the menus ask of the language tools.
void RunSpellChecker();             // spell-checks the story with the configured checker
void ShowInsertCharactersWindow();  // frmInsertCharacters, owned by the main window
void ShowTeleprompterWindow();      // frmTeleprompter, modal: the text assembled in rtfDraft
void ShowWordStatisticsWindow();    // frmWordStatistics, owned; enables mnuToolsWordStatistics when it closes
void ForgetStoryWords();            // the open statistics window, if any, empties: another story is on screen
void ShowSynonymsWindow();          // frmSynonyms, owned: the synonyms of gSynonymsWord
// frmQuestionsAnswers, modal: OK stores the interview layout (settings/qa_layout.h) and sets
// gQAActive; Cancel releases the "QA" button, unticks mnuFormatQA and clears gQAActive.
void ShowQuestionsAnswersWindow();

}  // namespace qb
