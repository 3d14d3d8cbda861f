#include "SoundLookup.h"

#include "JoinList.h"
#include "SoundExceptions.h"
#include "SoundNormalize.h"
#include "WavePauses.h"
#include "common/CharCase.h"

#include <algorithm>
#include <string_view>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A piece may end before these characters: the boundary flag of the word folder.
bool IsBoundaryChar(char c) {
    return std::string_view(" !#(),.").find(c) != std::string_view::npos || IsDigit(c);
}

bool IsSeparatorChar(char c) {
    return std::string_view(" !\"#()*,./:;<>?\\\xB6\xB7").find(c) != std::string_view::npos ||
           IsDigit(c);
}

bool IsCapital(char c) {
    const auto u = static_cast<std::uint8_t>(c);
    return UpperChar(u) == u && LowerChar(u) != u;
}

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// The remaining text and its raw counterpart are kept as positions, never copied: a long line
// is cut into thousands of pieces.
class Lookup {
  public:
    Lookup(const SoundRequest& r, LookupVariant v, SoundFolderCache& cache)
        : r_(r), speak_(v == LookupVariant::Speak), coverage_(v == LookupVariant::Coverage),
          library_(cache, AllRoots(r)) {}

    LookupOutcome Run();

  private:
    // A path of a found file as the caller wants it.
    static std::vector<std::string> AllRoots(const SoundRequest& r) {
        std::vector<std::string> roots = r.firstRoots;
        roots.push_back(r.root);
        return roots;
    }
    std::string PathOf(const std::string& folder, const std::string& name) {
        const std::string relative = folder.empty() ? name : folder + '\\' + name;
        return coverage_ ? relative : library_.RootOf(folder) + relative;
    }
    bool Silent(char c) const { return silent_.find(c) != std::string::npos; }
    // search: text without its leading blanks (they are trimmed from every prefix anyway).
    std::string PrefixFolder(int position, std::string_view text, std::string_view search) {
        const std::string& folder = r_.folders[position - 1];
        if (auto sub = library_.LongestPrefixFolder(folder, search))
            return *sub;
        // Missing on purpose: word-folder recordings must lie in a prefix sub-folder.
        return folder + '\\' + std::string(text.substr(0, 1));
    }
    int FirstFolder() const {
        for (int p = 1; p <= 4; ++p)
            if (exists_[p - 1])
                return p;
        return 5;
    }
    int NextFolder(int position) const {
        for (int p = position + 1; p <= 4; ++p)
            if (exists_[p - 1])
                return p;
        return 5;
    }
    bool FindPiece(int position);
    // The longest candidate a file of the folder can be named after.
    std::size_t NameBound(const std::string& folder, std::size_t extSize) {
        const std::size_t longest = library_.LongestFileName(folder);
        return longest > extSize ? longest - extSize : 0;
    }
    // Raises bound to the longest candidate of two words whose swapped recording could lie in
    // the prefix sub-folder of the swapped words. Only the sub-folders this text leads to are
    // read: a library has hundreds of them.
    std::size_t SwappedWordsBound(std::string_view rest, std::size_t bound, std::size_t extSize) {
        const auto blank = rest.find(' ');
        if (blank == std::string_view::npos)
            return bound;
        // Swapped are the candidates with one blank that is not their last character.
        const std::size_t longest = std::min(rest.find(' ', blank + 1), rest.size());
        for (std::size_t length = longest; length > bound && length >= blank + 2; --length) {
            const std::string swapped = SwapTwoWords(std::string(rest.substr(0, length)));
            if (NameBound(PrefixFolder(3, swapped, swapped), extSize) >= length)
                return length;
        }
        return bound;
    }

    std::string_view Rest() const {
        return std::string_view(restText_).substr(restBegin_, restEnd_ - restBegin_);
    }
    // The rest from its first character that is not blank (prefix folders trim blanks).
    std::string_view RestFromNonBlank() {
        if (nonBlank_ < restBegin_)
            nonBlank_ = restBegin_;
        while (nonBlank_ < restEnd_ && IsBlankOrControl(restText_[nonBlank_]))
            ++nonBlank_;
        return std::string_view(restText_).substr(nonBlank_, restEnd_ - nonBlank_);
    }
    void ReplaceRest(std::string text) {
        restText_ = std::move(text);
        restBegin_ = nonBlank_ = 0;
        restEnd_ = restText_.size();
    }
    // "¶" and "·" are deleted from the normalised text of the trainer's lookup: the raw text
    // keeps them, so raw and rest are aligned on the other characters.
    bool Counted(char c) const { return !speak_ || (c != '\xB6' && c != '\xB7'); }
    std::size_t RawSize() const { return rawEnd_ - rawBegin_; }
    void SkipUncountedRaw() {
        while (rawBegin_ < rawEnd_ && !Counted(raw_[rawBegin_]))
            ++rawBegin_;
    }
    // raw keeps as many (counted) characters as rest.
    void AlignRaw() {
        const std::size_t keep = restEnd_ - restBegin_;
        while (rawCounted_ > keep && rawBegin_ < rawEnd_) {
            if (Counted(raw_[rawBegin_]))
                --rawCounted_;
            ++rawBegin_;
        }
        if (rawCounted_ <= keep)
            SkipUncountedRaw();
    }
    void Consume(std::size_t count, bool addPart) {
        restBegin_ += std::min(count, restEnd_ - restBegin_);
        AlignRaw();
        if (addPart)
            out_.spokenParts.Add(rawBegin_, rawEnd_);
    }
    void TrimRestAndRaw() {
        while (restBegin_ < restEnd_ && IsBlankOrControl(restText_[restBegin_]))
            ++restBegin_;
        while (restEnd_ > restBegin_ && IsBlankOrControl(restText_[restEnd_ - 1]))
            --restEnd_;
        while (rawBegin_ < rawEnd_ && IsBlankOrControl(raw_[rawBegin_])) {
            ++rawBegin_;
            --rawCounted_;
        }
        while (rawEnd_ > rawBegin_ && IsBlankOrControl(raw_[rawEnd_ - 1])) {
            --rawEnd_;
            --rawCounted_;
        }
    }
    // The shortening of a word-folder candidate: the boundary flag from the character it
    // removes, cleared unless the piece also starts behind a separator.
    void ShortenBoundary(char removed) {
        boundary_ = IsBoundaryChar(removed);
        // After the first piece: the character before it in the text remaining after the last
        // spoken piece.
        const SpokenPartList& parts = out_.spokenParts;
        if (parts.size() > 1) {
            const std::size_t lastBegin = parts.Begin(parts.size() - 1);
            const auto restSize = static_cast<std::ptrdiff_t>(restEnd_ - restBegin_);
            // Where rest starts in the raw text; by length from the part's end only when an
            // exception put another text in its place.
            const auto start =
                rawCounted_ == restEnd_ - restBegin_
                    ? static_cast<std::ptrdiff_t>(rawBegin_)
                    : static_cast<std::ptrdiff_t>(lastBegin + parts.Length(parts.size() - 1)) -
                          restSize;
            if (start - 1 >= static_cast<std::ptrdiff_t>(lastBegin) &&
                !IsSeparatorChar(raw_[static_cast<std::size_t>(start - 1)]))
                boundary_ = false;
        }
    }

    const SoundRequest& r_;
    const bool speak_, coverage_;
    SoundLibraryView library_;
    SoundExceptions exceptions_;
    std::string silent_;
    std::array<bool, 5> exists_{};
    std::string restText_, raw_;
    std::size_t restBegin_ = 0, restEnd_ = 0, nonBlank_ = 0;
    std::size_t rawBegin_ = 0, rawEnd_ = 0, rawCounted_ = 0;
    bool boundary_ = true;
    LookupOutcome out_;
};

LookupOutcome Lookup::Run() {
    silent_ = r_.silentChars;
    if (coverage_)
        silent_ += '#';
    else
        exceptions_.Load(library_, {"", r_.folders[0], r_.folders[1]});
    std::string text = r_.text;
    if (auto value = exceptions_.Find(text))
        text = *value;
    std::string normalised =
        speak_ ? NormalizeSoundText(text, r_.keepBlanks) : NormalizePlainText(text, !coverage_);
    out_.words = 1 + static_cast<int>(std::count(normalised.begin(), normalised.end(), ' '));
    if (normalised.empty())
        return out_;
    const std::size_t rounds = 16 * (normalised.size() + 64);
    ReplaceRest(std::move(normalised));
    raw_ = std::move(text);
    rawEnd_ = raw_.size();
    rawCounted_ = static_cast<std::size_t>(
        std::count_if(raw_.begin(), raw_.end(), [this](char c) { return Counted(c); }));
    // An empty folder name stands for no folder, not for the library root.
    for (int p = 0; p < 5; ++p)
        exists_[p] = !r_.folders[p].empty() && library_.FolderExists(r_.folders[p]);
    out_.spokenParts = SpokenPartList(raw_);

    int position = FirstFolder();
    bool consumed = false;
    // Every round consumes text or moves on to a later folder; the bound only guards junk.
    for (std::size_t round = 0; round < rounds; ++round) {
        if (!exists_[position - 1]) {
            if (position == 5)
                return out_;
            position = NextFolder(position);
            continue;
        }
        if (Silent(' '))
            TrimRestAndRaw();
        if (restBegin_ == restEnd_) {
            // Only blanks were left: an all-blank text is not spoken, a trailing blank is.
            out_.complete = consumed;
            return out_;
        }
        if (!coverage_)
            if (auto value = exceptions_.Find(Rest()))
                ReplaceRest(std::move(*value));
        if (FindPiece(position)) {
            consumed = true;
            if (restBegin_ == restEnd_) {
                out_.complete = true;
                return out_;
            }
            position = FirstFolder();
        } else {
            position = NextFolder(position);
        }
    }
    return out_;
}

bool Lookup::FindPiece(int position) {
    const std::string ext = "." + r_.ext;
    const std::string_view rest = Rest();
    std::string folder = r_.folders[position - 1];
    if (position == 2)
        if (auto sub = library_.LongestPrefixFolder(folder, RestFromNonBlank()))
            folder = *sub;
    const bool ownWordFolder = !SameTextIgnoringCase(r_.folders[2], r_.folders[0]);
    if (position == 3 && ownWordFolder)
        folder = PrefixFolder(3, rest, RestFromNonBlank());
    // A candidate longer than every name it could match is never tried: a piece costs the same
    // however long the line is. The swapped words of the word folder may lie in another prefix
    // sub-folder.
    std::size_t bound = 0;
    if (position == 3) {
        bound = NameBound(folder, ext.size());
        if (ownWordFolder)
            bound = SwappedWordsBound(rest, bound, ext.size());
    } else {
        // Elsewhere every test looks for a file whose name begins with the candidate.
        bound = library_.LongestFilePrefix(folder, rest);
    }
    bound = std::max<std::size_t>(1, bound);
    std::string candidate(rest.substr(0, bound));
    // The skipped shortenings leave the boundary flag set from the last character they remove.
    if (speak_ && position == 3 && candidate.size() < rest.size())
        ShortenBoundary(rest[candidate.size()]);
    bool swapped = false;
    std::string swappedText, swappedFolder;
    if (position == 3) {
        swappedText = SwapTwoWords(candidate);
        swappedFolder = folder;
        if (ownWordFolder && swappedText != candidate) {
            swapped = true;
            swappedFolder = PrefixFolder(3, swappedText, swappedText);
        }
    }

    while (!candidate.empty()) {
        const bool one = candidate.size() == 1;
        const bool characterHash = position == 5 && candidate == "#";
        // A character consumed without sound.
        if (one && Silent(candidate[0]) && !characterHash) {
            Consume(1, false);
            return true;
        }
        // A recording of the candidate and everything after it.
        if (!coverage_ && (speak_ ? position <= 3 : position == 1)) {
            if (auto name = library_.FirstFile(folder, candidate, ext)) {
                const std::string at = UpperText("@" + ext);
                const std::string upper = UpperText(*name);
                const bool match =
                    speak_ ? upper == UpperText(candidate) + at
                           : upper.size() >= at.size() &&
                                 upper.compare(upper.size() - at.size(), at.size(), at) == 0;
                if (match) {
                    out_.files.push_back(PathOf(folder, *name));
                    restBegin_ = restEnd_;
                    rawBegin_ = rawEnd_;
                    rawCounted_ = 0;
                    out_.spokenParts.Add(rawEnd_, rawEnd_);
                    return true;
                }
            }
        }
        // A recording of exactly the candidate.
        if (!characterHash) {
            if (auto name = library_.File(folder, candidate + ext)) {
                if (position != 3 || (!swapped && (!speak_ || boundary_))) {
                    if (one) {
                        if (speak_)
                            boundary_ = IsBoundaryChar(candidate[0]);
                        if (position == 5 && r_.announceCapitals && IsCapital(candidate[0])) {
                            out_.files.push_back(PathOf(folder, "gro\xDF" + ext));
                            out_.spokenParts.AddCapitalMark();
                        }
                    }
                    const bool add = !(one && Silent(candidate[0]));
                    if (add)
                        out_.files.push_back(PathOf(folder, *name));
                    Consume(candidate.size(), add);
                    return true;
                }
            }
        }
        // A character by its code.
        if (position == 5 && one) {
            if (speak_)
                boundary_ = IsBoundaryChar(candidate[0]);
            const char rawChar = RawSize() == 0 ? candidate[0] : raw_[rawBegin_];
            const int code = static_cast<std::uint8_t>(characterHash ? rawChar : candidate[0]);
            const auto name =
                library_.File(folder, std::string(1, '#').append(std::to_string(code)).append(ext));
            ++restBegin_;
            if (RawSize() > 0) {
                if (Counted(raw_[rawBegin_]))
                    --rawCounted_;
                ++rawBegin_;
                SkipUncountedRaw();
            }
            if (name && !Silent(rawChar)) {
                out_.files.push_back(PathOf(folder, *name));
                out_.spokenParts.Add(rawBegin_, rawEnd_);
            }
            return true;
        }
        // The word folder: a recording that begins with the word, or the swapped two words.
        if (position == 3 && (!speak_ || boundary_)) {
            if (candidate.find(' ') == std::string::npos) {
                if (auto name = library_.FirstFile(folder, candidate + " ", ext)) {
                    const std::string full = library_.RootOf(folder) + folder + '\\' + *name;
                    const TextList pieces = SplitAtPauses(full, 2);
                    if (pieces.size() == 2) {
                        std::string line = pieces[coverage_ ? 0 : 1];
                        if (coverage_) // the same piece, its path relative to the root
                            line = QuoteIfNeeded(PathOf(folder, *name)) +
                                   line.substr(QuoteIfNeeded(full).size());
                        out_.files.push_back(line);
                    }
                    Consume(candidate.size(), true);
                    return true;
                }
            }
            if (auto name = library_.File(swappedFolder, swappedText + ext)) {
                out_.files.push_back(PathOf(swappedFolder, *name));
                Consume(swappedText.size(), true);
                return true;
            }
        }
        // Shorten the candidate by its last character.
        if (one) {
            if (speak_ && position >= 3)
                boundary_ = IsBoundaryChar(candidate[0]);
            return false;
        }
        if (speak_ && position == 3)
            ShortenBoundary(candidate.back());
        candidate.pop_back();
        if (position == 3) {
            swappedText = SwapTwoWords(candidate);
            swapped = ownWordFolder && swappedText != candidate;
            swappedFolder = swapped ? PrefixFolder(3, swappedText, swappedText) : folder;
        }
    }
    return false;
}

} // namespace

LookupOutcome RunSoundLookup(const SoundRequest& request, LookupVariant variant,
                             SoundFolderCache& cache) {
    return Lookup(request, variant, cache).Run();
}
