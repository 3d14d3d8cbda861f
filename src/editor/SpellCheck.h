#pragma once
// "Rechtschreibprüfung": asks Hunspell with the German dictionary about each word of the text,
// colours misspelt words dark red and the others black, then marks the first double blank; gap
// text between "·" markers is red again at the end.
// One checker per editor window; the dictionary is loaded at the first check and kept.
#include <QObject>
#include <memory>
#include <string>

class Hunspell;
class RichEdit;
class TForm_richedit;
struct EditorCommands;

class SpellCheck : public QObject {
    Q_OBJECT
  public:
    static constexpr const char* DictionaryName = "de_DE";
    static constexpr const char* DefaultFolder = "/usr/share/hunspell";
    // Names another dictionary folder (tests).
    static constexpr const char* FolderVariable = "ZELVORIN_HUNSPELL_DIR";

    explicit SpellCheck(QObject* parent = nullptr);
    ~SpellCheck() override;

    // Makes a checker owned by the window and sets the window's spellCheck command to it.
    static SpellCheck* Install(TForm_richedit& window, EditorCommands& commands);

    // The whole command on the text area; without a dictionary it ends quietly, text unchanged.
    void Run(RichEdit& edit);

    // Loads the dictionary when there is none yet; false when it cannot be found or used.
    bool Ready();
    // Whether the dictionary knows the Windows-1252 word (after the mend of its ends).
    bool Correct(const std::string& word);

    int QuestionsAsked() const { return questions_; }

  private:
    void CheckWords(RichEdit& edit, const std::string& text);
    void MarkDoubleBlank(RichEdit& edit, const std::string& text);
    bool ToDictionaryEncoding(const std::string& word, std::string& out);

    std::unique_ptr<Hunspell> hunspell_;
    void* converter_ = nullptr; // iconv from Windows-1252 to the dictionary's encoding
    int questions_ = 0;
};
