#pragma once
// Entry "Editor" of the program selection: the dictation editor with the difficult words.
void RunEditorHandOver();
