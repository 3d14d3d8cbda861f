#pragma once
// Entry "Editor" of the program selection: the dictation editor with the difficult words.
#include <string>
#include <vector>

// The non-empty entries of the word list, in index order: the editor's text.
std::vector<std::string> EditorLines();
void RunEditorHandOver();
