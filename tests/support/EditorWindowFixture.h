#pragma once
// The editor window in a temporary program folder, as the window tests start and leave it: no
// start argument and no file to open; at the end the text counts as saved, so closing asks
// nothing.
#include "TemporaryFiles.h"
#include "common/CodePage.h"
#include "common/ProgramPaths.h"
#include "editor/RichEdit.h"
#include "editor/TForm_richedit.h"

#include <gtest/gtest.h>
#include <memory>

class EditorWindowFixture : public ::testing::Test, protected TemporaryFiles {
  protected:
    // Makes the window with its text font; a fixture's SetUp calls it first.
    void OpenWindow(const QString& font, int points) {
        EXPECT_TRUE(dir_.isValid()); // the window comes all the same: SetUp goes on with it
        SetProgramFolder(ToWindows1252(dir_.path()) + "/");
        window_ = std::make_unique<TForm_richedit>();
        window_->SetStartArgument({});
        window_->SetTextFont(font, points);
        window_->fileToOpen.clear();
    }
    // Closes a shown window without the save question.
    void CloseWindow() {
        if (window_ && window_->isVisible()) {
            Edit()->document()->setModified(false);
            window_->close();
        }
    }
    void TearDown() override {
        CloseWindow();
        window_.reset();
        SetProgramFolder("");
    }
    RichEdit* Edit() const { return window_->TextArea(); }

    std::unique_ptr<TForm_richedit> window_;
};
