#pragma once
// The chooser as the text screen opens it: one window, made on first use and reused.
#include "screen/ChooseWordList.h"

#include <memory>

class QWidget;
class TF_Startwort;

class ChooserWindow : public WordListChooser {
  public:
    explicit ChooserWindow(QWidget* owner);
    ~ChooserWindow() override;

    bool Choose(const std::string& root, const std::string& secondRoot,
                const std::string& recentListFile, std::vector<std::string>& files,
                int& startLine) override;
    // The window, made when missing.
    TF_Startwort& Form();
    void Reset();

  private:
    QWidget* owner_;
    std::unique_ptr<TF_Startwort> form_;
};
