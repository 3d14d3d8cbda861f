/*
 * Shows the chooser dialog modally, made on first use and kept for later calls until Reset
 * destroys it.
 */
#include "ChooserWindow.h"

#include "TF_Startwort.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

ChooserWindow::ChooserWindow(QWidget* owner) : owner_(owner) {}

ChooserWindow::~ChooserWindow() = default;

TF_Startwort& ChooserWindow::Form() {
    // owner_ becomes the dialog's parent.
    if (!form_)
        form_ = std::make_unique<TF_Startwort>(owner_);
    return *form_;
}

void ChooserWindow::Reset() {
    form_.reset();
}

bool ChooserWindow::Choose(const std::string& root, const std::string& secondRoot,
                           const std::string& recentListFile, std::vector<std::string>& files,
                           int& startLine) {
    TF_Startwort& form = Form();
    form.Prepare(root, secondRoot, recentListFile);
    // Without a window manager the maximised state alone does not size the window.
    if (QScreen* screen = owner_ ? owner_->screen() : QGuiApplication::primaryScreen())
        form.setGeometry(screen->availableGeometry());
    form.setWindowState(form.windowState() | Qt::WindowMaximized);
    const bool ok = form.exec() == QDialog::Accepted;
    // A cancelled dialog clears files and sets startLine to 0; an accepted one with no selected
    // file still returns false.
    files = ok ? form.SelectedFiles() : std::vector<std::string>();
    startLine = ok ? form.StartLine() : 0;
    return ok && !files.empty();
}
