#pragma once
// The table of named text formats ("Richtext-Formate") with a current record and the edit
// states of a database table: a field can be null, "Name" is required when a record is posted,
// and moving to another record posts a pending edit first.
#include <array>
#include <optional>
#include <string>
#include <vector>

// One template. Texts are Windows-1252 like all of the program's text; a missing value is null.
struct FormatTemplate {
    std::optional<std::string> name;
    std::optional<std::string> schrift; // font family; empty = leave the font
    std::optional<int> size;            // points; 0 or less = leave the size
    std::optional<int> color;           // 0x00BBGGRR; -1 = leave the colour
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strikeout;
    std::optional<bool> protect; // the field "Protected"
    std::optional<int> charset;  // applied together with schrift
    std::optional<bool> hide;    // not applied
    std::optional<std::string> tag;
    bool operator==(const FormatTemplate&) const = default;
};

class FormatTemplates {
  public:
    // The fields in the grid's order.
    enum Field {
        Name,
        Schrift,
        Size,
        Color,
        Bold,
        Italic,
        Underline,
        Strikeout,
        Protected,
        Charset,
        Hide,
        Tag,
        FieldCount
    };
    enum class FieldType { Text, Integer, Boolean };
    enum class State { Browse, Edit, Insert };
    static constexpr std::size_t MaxTextLength = 255;

    static const char* FieldName(int field);
    static FieldType TypeOf(int field);
    // The field's number for its name, -1 when there is none.
    static int FieldNumber(const std::string& name);

    // A field's value as text ("" for null; "True"/"False" for booleans) and back. SetText
    // fails (false, nothing changed) for a number that does not parse; "" makes the field null.
    static std::string Text(const FormatTemplate& record, int field);
    static bool SetText(FormatTemplate& record, int field, const std::string& text);
    static bool IsNull(const FormatTemplate& record, int field);

    int Count() const { return static_cast<int>(records_.size()); }
    // The record as shown: the edit buffer for the current record while editing.
    const FormatTemplate& Record(int row) const;
    int Current() const { return current_; }
    State CurrentState() const { return state_; }

    // Replaces the whole table (loading); the first record becomes current, nothing pending.
    void Replace(std::vector<FormatTemplate> records);
    const std::vector<FormatTemplate>& Records() const { return records_; }

    // Posts a pending edit first; false (and still on the old record) when that post fails.
    bool MoveTo(int row);
    // The current record into edit mode; false without records.
    bool Edit();
    // A new empty record before the current one (at the end when the table is empty), current
    // and in insert mode. A pending edit is posted first; false when that fails.
    bool Insert();
    // Deletes the current record (an inserted one is only dropped).
    void Delete();
    // Stores the edit buffer. False, still editing, when "Name" is null or empty.
    bool Post();
    void Cancel();
    // The current record's edit buffer, entering edit mode; null without records. Post cuts
    // texts to MaxTextLength.
    FormatTemplate* Editable();
    // SetText on the current record through Editable().
    bool SetFieldText(int field, const std::string& text);

    // The first record whose name begins with prefix (letter case counts), -1 when none.
    int FindNamePrefix(const std::string& prefix) const;

  private:
    std::vector<FormatTemplate> records_;
    FormatTemplate buffer_;
    int current_ = -1;
    State state_ = State::Browse;
};

// Texts of a record cut to FormatTemplates::MaxTextLength.
void CutTexts(FormatTemplate& record);
