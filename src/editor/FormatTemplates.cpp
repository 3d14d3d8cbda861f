/*
 * Holds the template records with a current row and a single edit buffer, much like a database
 * table. Records are browsed directly; Edit and Insert work on buffer_, which Record shows for the
 * current row until Post copies it into records_ or Cancel drops it. Each field is reached by
 * number through three lookup helpers, one per value type, which drive TypeOf, IsNull, Text and
 * SetText alike. Post refuses a record without a name, and MoveTo and Insert post first, so a
 * record never leaves edit mode unnamed except through Cancel, Delete or Replace.
 */
#include "FormatTemplates.h"

#include "common/Trim.h"

#include <charconv>

namespace {

constexpr std::array<const char*, FormatTemplates::FieldCount> kNames = {
    "Name",      "Schrift",   "Size",      "Color",   "Bold", "Italic",
    "Underline", "Strikeout", "Protected", "Charset", "Hide", "Tag"};

// Pointer to the record's text member for a field number, or null when the field is not a text
// field.
std::optional<std::string>* TextField(FormatTemplate& r, int field) {
    switch (field) {
    case FormatTemplates::Name:
        return &r.name;
    case FormatTemplates::Schrift:
        return &r.schrift;
    case FormatTemplates::Tag:
        return &r.tag;
    }
    return nullptr;
}

std::optional<int>* IntegerField(FormatTemplate& r, int field) {
    switch (field) {
    case FormatTemplates::Size:
        return &r.size;
    case FormatTemplates::Color:
        return &r.color;
    case FormatTemplates::Charset:
        return &r.charset;
    }
    return nullptr;
}

std::optional<bool>* BooleanField(FormatTemplate& r, int field) {
    switch (field) {
    case FormatTemplates::Bold:
        return &r.bold;
    case FormatTemplates::Italic:
        return &r.italic;
    case FormatTemplates::Underline:
        return &r.underline;
    case FormatTemplates::Strikeout:
        return &r.strikeout;
    case FormatTemplates::Protected:
        return &r.protect;
    case FormatTemplates::Hide:
        return &r.hide;
    }
    return nullptr;
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

const char* FormatTemplates::FieldName(int field) {
    return field >= 0 && field < FieldCount ? kNames[static_cast<std::size_t>(field)] : "";
}

// The helpers only return pointers into the probe, so a default record is enough to tell the type.
// Any number that neither the text nor the integer helper claims is reported as Boolean.
FormatTemplates::FieldType FormatTemplates::TypeOf(int field) {
    FormatTemplate probe;
    if (TextField(probe, field))
        return FieldType::Text;
    if (IntegerField(probe, field))
        return FieldType::Integer;
    return FieldType::Boolean;
}

int FormatTemplates::FieldNumber(const std::string& name) {
    for (int field = 0; field < FieldCount; ++field)
        if (name == kNames[static_cast<std::size_t>(field)])
            return field;
    return -1;
}

bool FormatTemplates::IsNull(const FormatTemplate& record, int field) {
    // The helpers want a mutable record; here the fields are only read.
    auto& r = const_cast<FormatTemplate&>(record);
    if (auto* t = TextField(r, field))
        return !t->has_value();
    if (auto* i = IntegerField(r, field))
        return !i->has_value();
    if (auto* b = BooleanField(r, field))
        return !b->has_value();
    return true;
}

std::string FormatTemplates::Text(const FormatTemplate& record, int field) {
    auto& r = const_cast<FormatTemplate&>(record);
    if (auto* t = TextField(r, field))
        return t->value_or("");
    if (auto* i = IntegerField(r, field))
        return *i ? std::to_string(**i) : "";
    if (auto* b = BooleanField(r, field))
        return *b ? (**b ? "True" : "False") : "";
    return {};
}

bool FormatTemplates::SetText(FormatTemplate& record, int field, const std::string& text) {
    if (auto* t = TextField(record, field)) {
        *t = text.substr(0, MaxTextLength);
        return true;
    }
    // Numbers and booleans ignore surrounding blanks and tabs, so " 12 " stores 12.
    const std::string value = Trim(text, " \t");
    if (auto* i = IntegerField(record, field)) {
        if (value.empty()) {
            i->reset();
            return true;
        }
        int number = 0;
        // An optional leading '+' is skipped; "0x" or "0X" followed by at least one digit selects
        // base 16, so "0xFF" stores 255. "0x" alone is read in base 10 and fails.
        const char* begin = value.data() + (value[0] == '+' ? 1 : 0);
        const char* end = value.data() + value.size();
        const bool hex = end - begin > 2 && begin[0] == '0' && (begin[1] == 'x' || begin[1] == 'X');
        const auto [ptr, ec] = std::from_chars(hex ? begin + 2 : begin, end, number, hex ? 16 : 10);
        // Trailing characters ("12a") or a value that does not fit an int fail, and the field
        // keeps its value.
        if (ec != std::errc() || ptr != end)
            return false;
        *i = number;
        return true;
    }
    if (auto* b = BooleanField(record, field)) {
        // Lower changes only ASCII letters, so "JA" and "Wahr" are accepted; the German and
        // English words and 1/0 are the only ones taken.
        const std::string word = Lower(value);
        if (word.empty())
            b->reset();
        else if (word == "true" || word == "1" || word == "ja" || word == "wahr")
            *b = true;
        else if (word == "false" || word == "0" || word == "nein" || word == "falsch")
            *b = false;
        else
            return false;
        return true;
    }
    return false;
}

void CutTexts(FormatTemplate& record) {
    for (auto* t : {&record.name, &record.schrift, &record.tag})
        if (*t && (*t)->size() > FormatTemplates::MaxTextLength)
            (*t)->resize(FormatTemplates::MaxTextLength);
}

const FormatTemplate& FormatTemplates::Record(int row) const {
    // While editing or inserting, the current row shows the buffer, not the stored record.
    if (row == current_ && state_ != State::Browse)
        return buffer_;
    return records_.at(static_cast<std::size_t>(row));
}

void FormatTemplates::Replace(std::vector<FormatTemplate> records) {
    records_ = std::move(records);
    for (FormatTemplate& r : records_)
        CutTexts(r);
    state_ = State::Browse;
    // Any pending edit is dropped; -1 means there is no current record.
    current_ = records_.empty() ? -1 : 0;
}

bool FormatTemplates::MoveTo(int row) {
    if (row < 0 || row >= Count())
        return false;
    // Staying on the same row keeps a pending edit unposted.
    if (row == current_)
        return true;
    if (state_ != State::Browse && !Post())
        return false;
    current_ = row;
    return true;
}

bool FormatTemplates::Edit() {
    if (current_ < 0)
        return false;
    // A second Edit while already editing or inserting keeps the buffer, so earlier changes stay.
    if (state_ == State::Browse) {
        buffer_ = records_[static_cast<std::size_t>(current_)];
        state_ = State::Edit;
    }
    return true;
}

FormatTemplate* FormatTemplates::Editable() {
    return Edit() ? &buffer_ : nullptr;
}

bool FormatTemplates::SetFieldText(int field, const std::string& text) {
    FormatTemplate* record = Editable();
    return record && SetText(*record, field, text);
}

bool FormatTemplates::Insert() {
    if (state_ != State::Browse && !Post())
        return false;
    const int at = current_ < 0 ? 0 : current_;
    // An empty placeholder is stored at once so Count and the rows include it; Post later
    // overwrites it with the buffer.
    records_.insert(records_.begin() + at, FormatTemplate{});
    current_ = at;
    buffer_ = FormatTemplate{};
    state_ = State::Insert;
    return true;
}

void FormatTemplates::Delete() {
    if (current_ < 0)
        return;
    records_.erase(records_.begin() + current_);
    // Any pending edit on the deleted row is dropped with it.
    state_ = State::Browse;
    // Deleting the last row makes the one before it current; deleting the only row gives -1.
    if (current_ >= Count())
        current_ = Count() - 1;
}

bool FormatTemplates::Post() {
    if (state_ == State::Browse)
        return true;
    if (!buffer_.name || buffer_.name->empty())
        return false;
    CutTexts(buffer_);
    // Texts are cut before storing so records_ never holds an over-long text.
    records_[static_cast<std::size_t>(current_)] = buffer_;
    state_ = State::Browse;
    return true;
}

void FormatTemplates::Cancel() {
    if (state_ == State::Insert) {
        state_ = State::Browse; // Delete must not see the insert state
        Delete();
        return;
    }
    state_ = State::Browse;
}

int FormatTemplates::FindNamePrefix(const std::string& prefix) const {
    for (int row = 0; row < Count(); ++row) {
        const auto& name = records_[static_cast<std::size_t>(row)].name;
        // A name shorter than prefix never matches; an empty prefix matches the first record that
        // has a name. Only stored records are searched, not the edit buffer.
        if (name && name->compare(0, prefix.size(), prefix) == 0)
            return row;
    }
    return -1;
}
