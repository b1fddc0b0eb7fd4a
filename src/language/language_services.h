#pragma once

namespace qb {

// What the menus ask of the language tools.
void RunSpellChecker();             // spell-checks the story with the configured checker
void ShowInsertCharactersWindow();  // frmInsertCharacters, owned by the main window

}  // namespace qb
