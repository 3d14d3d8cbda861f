#pragma once
// The yes/no box the trainer shows before leaving.

// Opens the box: its window and top frame line. The caller then writes its question lines.
void ConfirmBoxTop();
// Writes the "Ja"/"Nein" line and the bottom frame and lets the user answer; the answer is
// Trainer().confirmNo.
void ConfirmBox();
