#pragma once
// The query and speed dialogs live from program start to program end and are reused.
class QWidget;
class TForm_abfrage;
class TF_startsetup;

void CreateDialogs(QWidget* owner);
void DestroyDialogs();
TForm_abfrage& QueryDialog();
TF_startsetup& SpeedSetupDialog();
