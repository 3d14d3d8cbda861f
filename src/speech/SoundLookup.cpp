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

std::string KeepLast(const std::string& text, std::size_t count) {
    return count >= text.size() ? text : text.substr(text.size() - count);
}

class Lookup {
  public:
    Lookup(const SoundRequest& r, LookupVariant v, SoundFolderCache& cache)
        : r_(r), speak_(v == LookupVariant::Speak), coverage_(v == LookupVariant::Coverage),
          library_(cache, r.root) {}

    LookupOutcome Run();

  private:
    // A path of a found file as the caller wants it.
    std::string PathOf(const std::string& folder, const std::string& name) const {
        const std::string relative = folder.empty() ? name : folder + '\\' + name;
        return coverage_ ? relative : r_.root + relative;
    }
    bool Silent(char c) const { return silent_.find(c) != std::string::npos; }
    std::string PrefixFolder(int position, const std::string& text) {
        const std::string& folder = r_.folders[position - 1];
        if (auto sub = library_.LongestPrefixFolder(folder, text))
            return *sub;
        // Missing on purpose: word-folder recordings must lie in a prefix sub-folder.
        return folder + '\\' + text.substr(0, 1);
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
    void Consume(std::size_t count, bool addPart) {
        rest_.erase(0, std::min(count, rest_.size()));
        raw_ = KeepLast(raw_, rest_.size());
        if (addPart)
            out_.spokenParts.push_back(raw_);
    }

    const SoundRequest& r_;
    const bool speak_, coverage_;
    SoundLibraryView library_;
    SoundExceptions exceptions_;
    std::string silent_;
    std::array<bool, 5> exists_{};
    std::string rest_, raw_;
    bool boundary_ = true;
    LookupOutcome out_;
};

LookupOutcome Lookup::Run() {
    silent_ = r_.silentChars;
    if (coverage_)
        silent_ += '#';
    else
        exceptions_.Load(library_, r_.root, {"", r_.folders[0], r_.folders[1]});
    std::string text = r_.text;
    if (auto value = exceptions_.Find(text))
        text = *value;
    const std::string normalised =
        speak_ ? NormalizeSoundText(text, r_.keepBlanks) : NormalizePlainText(text, !coverage_);
    rest_ = normalised;
    raw_ = text;
    out_.words = 1 + static_cast<int>(std::count(normalised.begin(), normalised.end(), ' '));
    if (rest_.empty())
        return out_;
    // An empty folder name stands for no folder, not for the library root.
    for (int p = 0; p < 5; ++p)
        exists_[p] = !r_.folders[p].empty() && library_.FolderExists(r_.folders[p]);
    out_.spokenParts = {raw_};

    int position = FirstFolder();
    bool consumed = false;
    // Every round consumes text or moves on to a later folder; the bound only guards junk.
    for (std::size_t rounds = 0; rounds < 16 * (normalised.size() + 64); ++rounds) {
        if (!exists_[position - 1]) {
            if (position == 5)
                return out_;
            position = NextFolder(position);
            continue;
        }
        if (Silent(' ')) {
            rest_ = TrimText(rest_);
            raw_ = TrimText(raw_);
        }
        if (rest_.empty()) {
            // Only blanks were left: an all-blank text is not spoken, a trailing blank is.
            out_.complete = consumed;
            return out_;
        }
        if (!coverage_)
            if (auto value = exceptions_.Find(rest_))
                rest_ = *value;
        if (FindPiece(position)) {
            consumed = true;
            if (rest_.empty()) {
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
    std::string candidate = rest_;
    std::string folder = r_.folders[position - 1];
    if (position == 2)
        if (auto sub = library_.LongestPrefixFolder(folder, candidate))
            folder = *sub;
    const bool ownWordFolder = !SameTextIgnoringCase(r_.folders[2], r_.folders[0]);
    bool swapped = false;
    std::string swappedText, swappedFolder;
    if (position == 3) {
        swappedText = SwapTwoWords(rest_);
        if (ownWordFolder)
            folder = PrefixFolder(3, candidate);
        swappedFolder = folder;
        if (ownWordFolder && swappedText != candidate) {
            swapped = true;
            swappedFolder = PrefixFolder(3, swappedText);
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
                    rest_.clear();
                    raw_.clear();
                    out_.spokenParts.emplace_back();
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
                            out_.spokenParts.push_back("#gross#");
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
            const char rawChar = raw_.empty() ? candidate[0] : raw_[0];
            const int code = static_cast<std::uint8_t>(characterHash ? rawChar : candidate[0]);
            const auto name =
                library_.File(folder, std::string(1, '#').append(std::to_string(code)).append(ext));
            rest_.erase(0, 1);
            if (!raw_.empty())
                raw_.erase(0, 1);
            if (name && !Silent(rawChar)) {
                out_.files.push_back(PathOf(folder, *name));
                out_.spokenParts.push_back(raw_);
            }
            return true;
        }
        // The word folder: a recording that begins with the word, or the swapped two words.
        if (position == 3 && (!speak_ || boundary_)) {
            if (candidate.find(' ') == std::string::npos) {
                if (auto name = library_.FirstFile(folder, candidate + " ", ext)) {
                    const std::string full = r_.root + folder + '\\' + *name;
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
        if (speak_ && position == 3) {
            boundary_ = IsBoundaryChar(candidate.back());
            // After the first piece the piece must also start behind a separator: the
            // character before it in the text remaining after the last spoken piece.
            if (out_.spokenParts.size() > 1) {
                const std::string& last = out_.spokenParts.back();
                const auto at = static_cast<std::ptrdiff_t>(last.size()) -
                                static_cast<std::ptrdiff_t>(rest_.size()) - 1;
                if (at >= 0 && at < static_cast<std::ptrdiff_t>(last.size()) &&
                    !IsSeparatorChar(last[static_cast<std::size_t>(at)]))
                    boundary_ = false;
            }
        }
        candidate.pop_back();
        if (position == 3) {
            swappedText = SwapTwoWords(candidate);
            swapped = ownWordFolder && swappedText != candidate;
            swappedFolder = swapped ? PrefixFolder(3, swappedText) : folder;
        }
    }
    return false;
}

} // namespace

LookupOutcome RunSoundLookup(const SoundRequest& request, LookupVariant variant,
                             SoundFolderCache& cache) {
    return Lookup(request, variant, cache).Run();
}
