#include "RtfReader.h"

#include "CodePage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

// Deeper groups share the state of this depth: formatting that deep is noise, and a fixed
// bound keeps memory small for a file of nothing but braces.
constexpr std::size_t kMaxStateDepth = 512;
constexpr int kMaxHalfPoints = 3276;   // 1638 pt, the largest size word processors allow
constexpr int kMaxIndentTwips = 31680; // 22 inches

// ListText: what a list shows in front of an item ("1.", "a)", a bullet) for readers that do
// not know lists; it is read apart and placed when its group ends.
enum class Destination { Text, FontTable, ColourTable, ListText, Skip };

struct FontEntry {
    QString name;
    int charset = 0;
};

struct GroupState {
    Destination destination = Destination::Text;
    int fontNumber = -1; // -1 = the default font
    int halfPoints = 24;
    int colourIndex = 0;
    bool bold = false, italic = false, underline = false, strike = false, protect = false;
    bool hidden = false; // \v: text a word processor does not show
    int unicodeSkip = 1; // \uc
    // Paragraph properties are group-scoped as well.
    RichAlignment alignment = RichAlignment::Left;
    int left = 0, first = 0, right = 0;
};

constexpr std::array<std::string_view, 44> kSkippedDestinations = {
    "stylesheet", "info",         "pict",       "object",
    "header",     "headerl",      "headerr",    "headerf",
    "footer",     "footerl",      "footerr",    "footerf",
    "footnote",   "fldinst",      "themedata",  "colorschememapping",
    "datastore",  "latentstyles", "listtable",  "listoverridetable",
    "rsidtbl",    "generator",    "xmlnstbl",   "mmathPr",
    "pgdsctbl",   "filetbl",      "revtbl",     "pntxta",
    "pntxtb",     "author",       "operator",   "title",
    "subject",    "keywords",     "comment",    "doccomm",
    "company",    "bkmkstart",    "bkmkend",    "nonshppict",
    "shp",        "atnid",        "annotation", "template"};

// Destinations read even when marked with \* (which asks readers that do not know them to skip
// them): some writers mark the visible result of a field so.
constexpr std::array<std::string_view, 3> kReadMarkedDestinations = {"fldrslt", "listtext",
                                                                     "pntext"};

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Symbol and pictogram fonts do not hold Windows-1252 letters: their 0xB7 is the Symbol
// font's bullet, not the gap marker, and their letters are pictures.
bool IsSymbolFont(const RichCharFormat& format) {
    return format.charset == 2 || // \fcharset2, the symbol character set
           format.font.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0 ||
           format.font.compare(QLatin1String("Webdings"), Qt::CaseInsensitive) == 0 ||
           format.font.startsWith(QLatin1String("Wingdings"), Qt::CaseInsensitive);
}

// The list text as it goes into the paragraph: numbers and letters as written, any other mark
// as a bullet "•" with the blanks or tab after it, nothing when it has no mark at all. A lone
// "o" is the hollow bullet of word processors' second list level.
QString ShownListText(const QString& text, const RichCharFormat& format) {
    const QString mark = text.trimmed();
    if (mark.isEmpty())
        return {};
    const bool hasLetterOrDigit =
        std::any_of(mark.begin(), mark.end(), [](QChar c) { return c.isLetterOrNumber(); });
    if (hasLetterOrDigit && mark != QLatin1String("o") && !IsSymbolFont(format))
        return text;
    return QString(QChar(0x2022)) + text.mid(text.lastIndexOf(mark.back()) + 1);
}

int Clamp(long long value, int low, int high) {
    return static_cast<int>(std::clamp<long long>(value, low, high));
}

class Reader {
  public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}

    RichDocument Run();

  private:
    GroupState& state() { return states_.back(); }
    void OpenGroup();
    bool CloseGroup(); // false when the outermost group ended
    void ControlWord(std::string_view word, bool hasParameter, long long parameter);
    void ControlSymbol(char symbol);
    void Character(char32_t c);   // a character of the text (fallback counting applied)
    void Byte(std::uint8_t byte); // a text byte in Windows-1252
    void Unicode(long long value);
    void EndParagraph();
    void EndTableEntry(); // a literal ';' in the font or colour table
    void EndListText();
    bool ReadsMarkedDestination() const; // the control word after \* at pos_
    void FlushText();
    RichCharFormat CurrentFormat();
    bool SkippingFallback() {
        if (fallbackLeft_ > 0) {
            --fallbackLeft_;
            return true;
        }
        return false;
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    std::vector<GroupState> states_;
    std::size_t depth_ = 0; // real nesting depth, may exceed states_.size()
    std::map<int, FontEntry> fonts_;
    std::vector<std::optional<std::uint32_t>> colours_;
    int defaultFont_ = 0;
    FontEntry pendingFont_;
    int pendingFontNumber_ = -1;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colourSet_ = false;
    int fallbackLeft_ = 0;
    char16_t highSurrogate_ = 0;
    std::size_t listTextDepth_ = 0; // the depth of the list text's group; 0 outside one
    QString listText_;
    RichCharFormat listFormat_;
    QString pendingText_;
    RichCharFormat pendingFormat_;
    RichParagraph paragraph_;
    bool paragraphStarted_ = false;
    RichDocument document_;
};

RichCharFormat Reader::CurrentFormat() {
    const GroupState& s = state();
    RichCharFormat format;
    const int number = s.fontNumber >= 0 ? s.fontNumber : defaultFont_;
    if (auto it = fonts_.find(number); it != fonts_.end()) {
        format.font = it->second.name;
        format.charset = it->second.charset;
    }
    format.halfPoints = s.halfPoints;
    if (s.colourIndex > 0 && static_cast<std::size_t>(s.colourIndex) < colours_.size())
        format.colour = colours_[s.colourIndex];
    format.bold = s.bold;
    format.italic = s.italic;
    format.underline = s.underline;
    format.strike = s.strike;
    format.protect = s.protect;
    return format;
}

void Reader::FlushText() {
    if (pendingText_.isEmpty())
        return;
    AppendRun(paragraph_, pendingText_, pendingFormat_);
    pendingText_.clear();
}

void Reader::Character(char32_t c) {
    if (highSurrogate_ != 0) {
        highSurrogate_ = 0;
        Character(0xFFFD);
    }
    const GroupState& s = state();
    if (s.destination == Destination::Skip || (c < 0x20 && c != U'\t'))
        return; // control characters have no place in the text
    if (s.destination == Destination::ColourTable)
        return;
    if (s.destination == Destination::FontTable) {
        if (pendingFont_.name.size() < 256) {
            pendingFont_.name += QString::fromUcs4(&c, 1);
        }
        return;
    }
    if (s.hidden)
        return;
    if (s.destination == Destination::ListText) {
        if (listText_.isEmpty())
            listFormat_ = CurrentFormat();
        listText_ += QString::fromUcs4(&c, 1);
        return;
    }
    const RichCharFormat format = CurrentFormat();
    if (!(format == pendingFormat_)) {
        FlushText();
        pendingFormat_ = format;
    }
    paragraphStarted_ = true;
    if (c >= 0x10000) {
        pendingText_ += QString::fromUcs4(&c, 1);
    } else {
        pendingText_ += QChar(static_cast<char16_t>(c));
    }
}

void Reader::Byte(std::uint8_t byte) {
    if (SkippingFallback())
        return;
    if (byte == 0xB7 && state().destination != Destination::FontTable &&
        IsSymbolFont(CurrentFormat())) {
        Character(0x2022);
        return;
    }
    Character(Windows1252ToUnicode(byte));
}

void Reader::Unicode(long long value) {
    // Writers put code points above 32767 as negative numbers.
    if (value < 0)
        value += 65536;
    const int skip = state().unicodeSkip;
    if (value < 0 || value > 0xFFFF) {
        Character(0xFFFD);
    } else if (value >= 0xD800 && value <= 0xDBFF) {
        if (highSurrogate_ != 0) {
            highSurrogate_ = 0;
            Character(0xFFFD);
        }
        highSurrogate_ = static_cast<char16_t>(value);
    } else if (value >= 0xDC00 && value <= 0xDFFF) {
        if (highSurrogate_ != 0) {
            const char32_t c = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (value - 0xDC00);
            highSurrogate_ = 0;
            Character(c);
        } else {
            Character(0xFFFD);
        }
    } else if (value == 0) {
        // nothing: a NUL has no place in the text
    } else {
        Character(static_cast<char32_t>(value));
    }
    fallbackLeft_ = skip;
}

void Reader::EndTableEntry() {
    if (state().destination == Destination::FontTable) {
        if (pendingFontNumber_ >= 0)
            fonts_[pendingFontNumber_] = {pendingFont_.name.trimmed(), pendingFont_.charset};
        pendingFont_ = {};
        pendingFontNumber_ = -1;
    } else if (colours_.size() < RtfColourLimit) {
        colours_.push_back(colourSet_
                               ? std::optional<std::uint32_t>((red_ << 16) | (green_ << 8) | blue_)
                               : std::nullopt);
        red_ = green_ = blue_ = 0;
        colourSet_ = false;
    }
}

void Reader::EndListText() {
    listTextDepth_ = 0;
    RichCharFormat format = listFormat_;
    const QString shown = ShownListText(listText_, format);
    listText_.clear();
    if (shown.isEmpty())
        return;
    if (shown.front() == QChar(0x2022) && IsSymbolFont(format)) {
        // "•" in the document's font: a symbol font has another glyph there.
        const auto font = fonts_.find(defaultFont_);
        format.font = font != fonts_.end() ? font->second.name : QString();
        format.charset = 0;
        if (IsSymbolFont(format))
            format.font.clear();
    }
    FlushText();
    AppendRun(paragraph_, shown, format);
    paragraphStarted_ = true;
}

bool Reader::ReadsMarkedDestination() const {
    std::size_t at = pos_;
    while (at < in_.size() && (in_[at] == '\r' || in_[at] == '\n'))
        ++at;
    if (at >= in_.size() || in_[at] != '\\')
        return false;
    const std::size_t start = ++at;
    while (at < in_.size() && at - start < 32 && IsLetter(in_[at]))
        ++at;
    const std::string_view word = in_.substr(start, at - start);
    return std::find(kReadMarkedDestinations.begin(), kReadMarkedDestinations.end(), word) !=
           kReadMarkedDestinations.end();
}

void Reader::EndParagraph() {
    if (highSurrogate_ != 0)
        Character(0xFFFD);
    FlushText();
    const GroupState& s = state();
    paragraph_.alignment = s.alignment;
    paragraph_.leftTwips = s.left;
    paragraph_.firstTwips = s.first;
    paragraph_.rightTwips = s.right;
    document_.paragraphs.push_back(std::move(paragraph_));
    paragraph_ = {};
    paragraphStarted_ = false;
}

void Reader::OpenGroup() {
    ++depth_;
    if (states_.size() < kMaxStateDepth)
        states_.push_back(states_.back());
    fallbackLeft_ = 0;
}

bool Reader::CloseGroup() {
    fallbackLeft_ = 0;
    if (depth_ == 0)
        return false;
    if (depth_ == listTextDepth_) {
        EndListText();
        if (depth_ > states_.size())
            state().destination = Destination::Text; // the state this deep is shared
    }
    // The outermost state stays: the last paragraph is ended with it.
    if (depth_ == states_.size() && states_.size() > 1)
        states_.pop_back();
    --depth_;
    return depth_ > 0;
}

void Reader::ControlSymbol(char symbol) {
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        Byte(static_cast<std::uint8_t>(symbol));
        break;
    case '~':
        if (!SkippingFallback())
            Character(0x00A0);
        break;
    case '_':
        if (!SkippingFallback())
            Character(0x2011);
        break;
    case '*':
        if (!ReadsMarkedDestination())
            state().destination = Destination::Skip;
        break;
    case '\r':
    case '\n':
        if (state().destination == Destination::Text)
            EndParagraph();
        break;
    case '\'': {
        auto hex = [&](std::size_t at) -> int {
            if (at >= in_.size())
                return -1;
            const char c = in_[at];
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        };
        const int high = hex(pos_), low = hex(pos_ + 1);
        if (high >= 0 && low >= 0) {
            pos_ += 2;
            Byte(static_cast<std::uint8_t>(high * 16 + low));
        }
        break;
    }
    default: // \- optional hyphen, \| and the rest: nothing to show
        SkippingFallback();
        break;
    }
}

void Reader::ControlWord(std::string_view word, bool hasParameter, long long parameter) {
    GroupState& s = state();
    const int p = Clamp(parameter, -1000000, 1000000);
    const bool on = !hasParameter || parameter != 0;

    // Destinations first: they change what the group is.
    if (word == "fonttbl") {
        s.destination = Destination::FontTable;
        return;
    }
    if (word == "colortbl") {
        s.destination = Destination::ColourTable;
        colours_.clear();
        return;
    }
    if ((word == "listtext" || word == "pntext") && s.destination == Destination::Text) {
        s.destination = Destination::ListText;
        if (listTextDepth_ == 0)
            listTextDepth_ = depth_;
        return;
    }
    if (std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), word) !=
        kSkippedDestinations.end()) {
        s.destination = Destination::Skip;
        return;
    }
    if (word == "bin") {
        // Binary data: skip exactly its length (what is left of the data at most).
        const std::size_t length = hasParameter && parameter > 0
                                       ? static_cast<std::size_t>(std::min<long long>(
                                             parameter, static_cast<long long>(in_.size())))
                                       : 0;
        pos_ += std::min(length, in_.size() - pos_);
        return;
    }
    if (s.destination == Destination::Skip)
        return;

    if (s.destination == Destination::FontTable) {
        if (word == "f")
            pendingFontNumber_ = std::max(0, p);
        else if (word == "fcharset")
            pendingFont_.charset = Clamp(p, 0, 255);
        else if (word == "u")
            Unicode(parameter);
        return;
    }
    if (s.destination == Destination::ColourTable) {
        if (word == "red")
            red_ = Clamp(p, 0, 255), colourSet_ = true;
        else if (word == "green")
            green_ = Clamp(p, 0, 255), colourSet_ = true;
        else if (word == "blue")
            blue_ = Clamp(p, 0, 255), colourSet_ = true;
        return;
    }

    // Text destination.
    if (word == "par" || word == "sect" || word == "row") {
        if (s.destination == Destination::Text)
            EndParagraph();
    } else if (word == "pard") {
        s.alignment = RichAlignment::Left;
        s.left = s.first = s.right = 0;
    } else if (word == "plain") {
        s.fontNumber = -1;
        s.halfPoints = 24;
        s.colourIndex = 0;
        s.bold = s.italic = s.underline = s.strike = s.protect = s.hidden = false;
    } else if (word == "v") {
        s.hidden = on;
    } else if (word == "f") {
        s.fontNumber = std::max(0, p);
    } else if (word == "fs") {
        s.halfPoints = Clamp(hasParameter ? p : 24, 1, kMaxHalfPoints);
    } else if (word == "cf") {
        s.colourIndex = std::max(0, p);
    } else if (word == "b") {
        s.bold = on;
    } else if (word == "i") {
        s.italic = on;
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" ||
               word == "uldash" || word == "ulth" || word == "ulwave") {
        s.underline = on;
    } else if (word == "ulnone") {
        s.underline = false;
    } else if (word == "strike" || word == "striked") {
        s.strike = on;
    } else if (word == "protect") {
        s.protect = on;
    } else if (word == "ql") {
        s.alignment = RichAlignment::Left;
    } else if (word == "qc") {
        s.alignment = RichAlignment::Center;
    } else if (word == "qr") {
        s.alignment = RichAlignment::Right;
    } else if (word == "qj") {
        s.alignment = RichAlignment::Justify;
    } else if (word == "li") {
        s.left = Clamp(p, -kMaxIndentTwips, kMaxIndentTwips);
    } else if (word == "fi") {
        s.first = Clamp(p, -kMaxIndentTwips, kMaxIndentTwips);
    } else if (word == "ri") {
        s.right = Clamp(p, -kMaxIndentTwips, kMaxIndentTwips);
    } else if (word == "uc") {
        s.unicodeSkip = Clamp(p, 0, 16);
    } else if (word == "u") {
        Unicode(parameter);
    } else if (word == "deff") {
        defaultFont_ = std::max(0, p);
    } else if (SkippingFallback()) {
        // a control word standing in as a fallback character
    } else if (word == "tab" || word == "cell" || word == "nestcell") {
        Character(U'\t'); // table cells become tab-separated columns
    } else if (word == "line" || word == "softline") {
        Character(0x2028);
    } else if (word == "emdash") {
        Character(0x2014);
    } else if (word == "endash") {
        Character(0x2013);
    } else if (word == "bullet") {
        Character(0x2022);
    } else if (word == "lquote") {
        Character(0x2018);
    } else if (word == "rquote") {
        Character(0x2019);
    } else if (word == "ldblquote") {
        Character(0x201C);
    } else if (word == "rdblquote") {
        Character(0x201D);
    }
    // every other word is ignored
}

RichDocument Reader::Run() {
    states_.reserve(64);
    states_.push_back({});
    bool started = false;
    while (pos_ < in_.size()) {
        const char c = in_[pos_++];
        if (c == '{') {
            if (!started) {
                started = true; // the outermost group has the base state
                depth_ = 1;
                continue;
            }
            OpenGroup();
        } else if (c == '}') {
            if (!CloseGroup())
                break;
        } else if (c == '\\') {
            if (pos_ >= in_.size())
                break;
            const char next = in_[pos_];
            if (!IsLetter(next)) {
                ++pos_;
                ControlSymbol(next);
                continue;
            }
            const std::size_t start = pos_;
            while (pos_ < in_.size() && pos_ - start < 32 && IsLetter(in_[pos_]))
                ++pos_;
            const std::string_view word = in_.substr(start, pos_ - start);
            bool negative = false, hasParameter = false;
            long long parameter = 0;
            if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
                in_[pos_ + 1] >= '0' && in_[pos_ + 1] <= '9') {
                negative = true;
                ++pos_;
            }
            while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9') {
                hasParameter = true;
                // Saturate: a huge number must not overflow.
                if (parameter < 100000000000LL)
                    parameter = parameter * 10 + (in_[pos_] - '0');
                ++pos_;
            }
            if (negative)
                parameter = -parameter;
            if (pos_ < in_.size() && in_[pos_] == ' ')
                ++pos_;
            ControlWord(word, hasParameter, parameter);
        } else if (c == '\r' || c == '\n' || c == '\0') {
            // line ends of the file carry no meaning
        } else if (c == ';' && (state().destination == Destination::FontTable ||
                                state().destination == Destination::ColourTable)) {
            EndTableEntry();
        } else if (depth_ > 0) {
            Byte(static_cast<std::uint8_t>(c));
        }
    }
    if (depth_ > 0 || pos_ < in_.size()) {
        // Cut off inside a group, or more closing braces than opening ones.
        document_.damaged = depth_ > 0 || in_.find_first_not_of(std::string_view(" \t\r\n\0", 5),
                                                                pos_) != std::string_view::npos;
    }
    if (listTextDepth_ > 0)
        EndListText(); // cut off inside it
    FlushText();
    if (paragraphStarted_ || !paragraph_.runs.empty())
        EndParagraph();
    return std::move(document_);
}

} // namespace

bool LooksLikeRtf(std::string_view bytes) {
    const std::size_t start = bytes.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || bytes[start] != '{')
        return false;
    const std::size_t after = bytes.find_first_not_of("{ \t\r\n", start);
    return after == std::string_view::npos || bytes[after] == '\\';
}

std::optional<RichDocument> ReadRtf(std::string_view bytes) {
    if (!LooksLikeRtf(bytes))
        return std::nullopt;
    const std::string_view rtf = bytes.substr(bytes.find('{'));
    RichDocument document = Reader(rtf).Run();
    if (!rtf.starts_with("{\\rtf"))
        document.damaged = true; // its start is lost
    return document;
}

RtfDamage DamageOf(const RichDocument& document) {
    if (!document.damaged)
        return RtfDamage::None;
    for (const RichParagraph& paragraph : document.paragraphs)
        for (const RichRun& run : paragraph.runs)
            for (const QChar c : run.text)
                if (!c.isSpace())
                    return RtfDamage::PartRead;
    return RtfDamage::NothingReadable;
}
