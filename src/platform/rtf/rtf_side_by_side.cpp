#include "platform/rtf/rtf_side_by_side.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/rtf/rtf_odd_text.h"
#include "platform/rtf/rtf_reading.h"
#include "platform/rtf/rtf_tokenizer.h"

namespace qb {

namespace {

// How many readings go on beside the first, and how much worse than the best one may read
// before it is dropped, its own lost characters apart.
constexpr size_t kMostReadings = 8;
constexpr int kMostBehind = 16;
constexpr size_t kStepsBetweenPrunes = 256;
constexpr size_t kBytesForEachParting = 16;
constexpr size_t kPartingsAlways = 64;

// The lead bytes a reading left alone, the last first; shared between readings that part later.
struct LeadAlone {
    size_t position;
    std::shared_ptr<const LeadAlone> before;
};

// A reading's lone lead bytes. A hostile document gives a reading a hundred thousand of them: the
// chain is let go one link at a time, where freeing each link with the next would go as deep.
struct LeadChain {
    std::shared_ptr<const LeadAlone> last;

    LeadChain() = default;
    LeadChain(const LeadChain&) = default;
    LeadChain(LeadChain&&) noexcept = default;
    LeadChain& operator=(const LeadChain&) = default;
    LeadChain& operator=(LeadChain&&) noexcept = default;
    ~LeadChain() {
        while (last && last.use_count() == 1) {
            std::shared_ptr<const LeadAlone> before = last->before;
            last = std::move(before);
        }
    }
};

struct SideReading {
    RtfTokenizer tokenizer;
    RtfReading reading;
    bool pairing = false;  // takes every "}" as a trail byte: the first reading
    int ends = 0;          // "}" read as ends of groups
    LeadChain alone;
    int behind = 0;  // bytes of double-byte or accented text, and "}", it left after the document's end

    // Its cost, but for the characters its lone lead bytes give up.
    int Weight() const { return reading.Cost() + behind - ends * kUndecodableWeight; }
    size_t LastAlone() const { return alone.last ? alone.last->position : 0; }
};

// Better first: lighter, fewer ends, less skipped, the ends earlier (a pair after a stray is then
// read in the groups that stray closed, not in groups its "}" taken as a trail byte left open).
bool Before(const SideReading& a, const SideReading& b) {
    if (a.Weight() != b.Weight()) return a.Weight() < b.Weight();
    if (a.ends != b.ends) return a.ends < b.ends;
    if (a.reading.Hid() != b.reading.Hid()) return a.reading.Hid() < b.reading.Hid();
    return a.LastAlone() < b.LastAlone();
}

std::vector<size_t> LeadsAlone(const SideReading& reading) {
    std::vector<size_t> leads;
    for (const LeadAlone* lead = reading.alone.last.get(); lead != nullptr; lead = lead->before.get())
        leads.push_back(lead->position);
    std::reverse(leads.begin(), leads.end());
    return leads;
}

// Where the document's last markup ("{" or "\") stands: a document that closes after it loses
// nothing but stray bytes, line ends or a NUL.
size_t LastMarkup(std::string_view input) {
    const size_t last = input.find_last_of("{\\");
    return last == std::string_view::npos ? 0 : last;
}

// Each "}" after a raw byte of the upper half, past line ends: a reading whose groups give the
// text there a double-byte code page (which the first reading's need not) may take it as a trail
// byte. Those the first reading took are among them.
std::vector<size_t> BracesAfterHighBytes(std::string_view input) {
    std::vector<size_t> braces;
    size_t high = std::string_view::npos;  // where the last raw byte of the upper half stands
    for (size_t i = 0; i < input.size(); ++i) {
        const auto b = static_cast<unsigned char>(input[i]);
        if (b == '}' && high != std::string_view::npos) braces.push_back(i);
        if (b != '\r' && b != '\n') high = b >= 0x81 && b != 0xFF ? i : std::string_view::npos;
    }
    return braces;
}

class SideBySide {
public:
    SideBySide(std::string_view input, const QFont& defaultFont, size_t openGroups)
        : input_(input), choosable_(BracesAfterHighBytes(input)), openGroups_(openGroups), lastMarkup_(LastMarkup(input)) {
        // How many bytes of the upper half and "}" there are from the last markup up to each place
        // after it.
        lostAfterMarkup_.push_back(0);
        for (size_t i = lastMarkup_ + 1; i < input.size(); ++i)
            lostAfterMarkup_.push_back(lostAfterMarkup_.back() + (static_cast<unsigned char>(input[i]) >= 0x80 || input[i] == '}' ? 1 : 0));
        SideReading first{RtfTokenizer(input), RtfReading(defaultFont, RtfReading::Mode::Weigh), true, 0, {}};
        first.tokenizer.StopAtBraceChoices();
        readings_.push_back(std::move(first));
    }

    // The lead bytes whose "}" ends a group in the reading that stands; empty where the first does.
    std::vector<size_t> Run() {
        for (size_t steps = 1; !readings_.empty(); ++steps) {
            // A reading left alone where no "}" after a lead byte is left to choose reads on as
            // the document's reading does: which stands is known.
            if (readings_.size() == 1 && closed_.empty() && BracesFrom(readings_.front().tokenizer.Position()) == 0) {
                const SideReading& last = readings_.front();
                return last.pairing ? std::vector<size_t>() : LeadsAlone(last);
            }
            Step(Hindmost());
            if (steps % kStepsBetweenPrunes == 0 && readings_.size() > 1) Prune();
        }
        const SideReading* best = nullptr;
        for (const SideReading& reading : closed_) {
            if (best == nullptr || Before(reading, *best)) best = &reading;
        }
        if (best == nullptr || best->ends == 0) return {};
        // The first reading, left open, counts each group it leaves open within the outermost.
        // Where they read alike, the bytes may be a copy cut short just after a character whose trail
        // byte is "}" and the ends of its groups, as much as a finished document with stray bytes:
        // there the pairs stand, as they do where any reading that weighs as much could be such a
        // copy. A document that goes on after its last stray "}" and still closes at its end is a
        // finished one, and so is one whose file pads its end with NULs.
        if (pairingWeight_ && !EndsInPadding(*best)) {
            if (best->Weight() > *pairingWeight_) return {};
            if (best->Weight() == *pairingWeight_ &&
                std::any_of(closed_.begin(), closed_.end(), [&](const SideReading& other) {
                    return other.Weight() == best->Weight() && other.ends > 0 && !GoesOnAfterItsLastStray(other);
                }))
                return {};
        }
        return LeadsAlone(*best);
    }

private:
    size_t Hindmost() const {
        size_t hindmost = 0;
        for (size_t i = 1; i < readings_.size(); ++i) {
            if (readings_[i].tokenizer.Position() < readings_[hindmost].tokenizer.Position()) hindmost = i;
        }
        return hindmost;
    }

    // What follows a document's end is no part of it, but a stray byte, a line end or a NUL: a
    // reading that ends it before text of the upper half leaves that text out, and before a "}" a
    // group's end it never read.
    int LostAfter(size_t end) const {
        const size_t from = end + 1 - (lastMarkup_ + 1);
        return lostAfterMarkup_.back() - lostAfterMarkup_[std::min(from, lostAfterMarkup_.size() - 1)];
    }

    // Whether only NULs and line ends, one NUL at least, follow where a reading closes the document:
    // the padding of a finished file, which no copy cut short has after its last "}".
    bool EndsInPadding(const SideReading& side) const {
        const std::string_view after = input_.substr(std::min(side.reading.ClosedAt() + 1, input_.size()));
        return after.find('\0') != std::string_view::npos && after.find_first_not_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
    }

    bool GoesOnAfterItsLastStray(const SideReading& side) const {
        const size_t from = side.LastAlone() + 2;  // after the lead byte and its "}"
        const std::string_view between = input_.substr(from, side.reading.ClosedAt() - std::min(from, side.reading.ClosedAt()));
        return between.find_first_not_of(" \t\r\n}") != std::string_view::npos;
    }

    // The "}" some reading may take as trail bytes from a place on.
    size_t BracesFrom(size_t position) const {
        return size_t(choosable_.end() - std::lower_bound(choosable_.begin(), choosable_.end(), position));
    }

    void Step(size_t index) {
        SideReading& side = readings_[index];
        switch (side.reading.Next(side.tokenizer)) {
        case RtfReading::Step::Going: return;
        case RtfReading::Step::Choice: Choose(index); return;
        case RtfReading::Step::Closed:
            if (side.reading.ClosedAt() > lastMarkup_) {
                side.behind = LostAfter(side.reading.ClosedAt());
                closed_.push_back(std::move(side));
            }  // else it closed before markup it then lost: any reading that closes at the end reads better
            break;
        case RtfReading::Step::Ended:
            if (side.pairing) {
                const size_t open = side.reading.OpenGroups();
                pairingWeight_ = side.reading.Cost() + int(open > 0 ? open - 1 : 0);
            }
            break;
        }
        readings_.erase(readings_.begin() + std::ptrdiff_t(index));
    }

    // A "}" after a raw lead byte: the reading takes it as a trail byte, and a copy of it reads it
    // as the end of a group, where each may still close the document.
    void Choose(size_t index) {
        SideReading& side = readings_[index];
        const size_t left = BracesFrom(side.tokenizer.Position() + 1);
        const bool canTrail = side.pairing || size_t(side.ends) + left >= openGroups_;
        // A "}" of the outermost group ends the document, where a copy cut short just after a
        // character whose trail byte is "}" ends as well: it stays a trail byte.
        const bool canEnd = !side.reading.InOutermostGroup() && size_t(side.ends) + 1 + left >= openGroups_;
        // However many "}" after lead bytes a hostile document offers, the readings part only so
        // often for its size: past that, each goes on as the code page reads, where it may.
        const bool mayPart = partings_ < kPartingsAlways + input_.size() / kBytesForEachParting;
        if (!mayPart && mostReadings_ > 1) {
            mostReadings_ = 1;  // and the best one alone goes on beside the first
            Prune();
            return;  // the same "}" comes again to the reading, if it is still there
        }
        if (canTrail && canEnd && mayPart) {
            ++partings_;
            SideReading ended = side;
            ended.pairing = false;
            EndGroup(ended);
            side.tokenizer.ChooseBrace(false);
            readings_.push_back(std::move(ended));
            Prune();
        } else if (canEnd && !canTrail) {
            EndGroup(side);
        } else {
            side.tokenizer.ChooseBrace(false);
        }
    }

    static void EndGroup(SideReading& side) {
        side.tokenizer.ChooseBrace(true);
        ++side.ends;
        side.alone.last = std::make_shared<const LeadAlone>(LeadAlone{side.tokenizer.ChoiceLead(), std::move(side.alone.last)});
    }

    // Drops the readings far behind the best, then the worst beyond kMostReadings; the first
    // reading stays to weigh the others against, unless it is far behind too.
    void Prune() {
        int best = INT_MAX;
        for (const SideReading& reading : readings_) best = std::min(best, reading.Weight());
        std::erase_if(readings_, [&](const SideReading& r) { return r.Weight() > best + kMostBehind; });
        std::stable_sort(readings_.begin(), readings_.end(), [](const SideReading& a, const SideReading& b) {
            if (a.pairing != b.pairing) return a.pairing;
            return Before(a, b);
        });
        const size_t kept = mostReadings_ + (readings_.empty() || !readings_.front().pairing ? 0 : 1);
        if (readings_.size() > kept) readings_.erase(readings_.begin() + std::ptrdiff_t(kept), readings_.end());
    }

    const std::string_view input_;
    const std::vector<size_t> choosable_;
    const size_t openGroups_;
    const size_t lastMarkup_;
    std::vector<SideReading> readings_;
    std::vector<SideReading> closed_;
    std::optional<int> pairingWeight_;
    std::vector<int> lostAfterMarkup_;
    size_t partings_ = 0;
    size_t mostReadings_ = kMostReadings;
};

// Whether some text of a reading reads as `measure` says misread text does.
template <typename Measure>
bool Shows(const RtfContent& content, Measure measure) {
    for (const RtfParagraph& paragraph : content.paragraphs) {
        for (const RtfRun& run : paragraph.runs) {
            if (measure(run.text) > 0) return true;
        }
    }
    return false;
}

// Whether the reading that takes every "}" after a lead byte as a trail byte, and closes the
// document at its end, stands without another: it shows no character that only misread text has,
// and where the document ends on two group ends with nothing but text between (the first of them
// could be its own end, the second a stray "}" after it), none that reads oddly at all.
bool PairingStands(std::string_view input, const RtfReading& reading, const RtfContent& content) {
    if (Shows(content, CharactersOnlyMisreadTextHas)) return false;
    return reading.GroupEndBeforeClose() < LastMarkup(input) || !Shows(content, [](const QString& text) { return OddCharacters(text); });
}

}  // namespace

RtfContent ReadRtfContent(std::string_view input, const QFont& defaultFont) {
    RtfTokenizer tokenizer(input);
    RtfReading first(defaultFont, RtfReading::Mode::Content);
    first.ReadAll(tokenizer);
    RtfContent content = first.TakeContent();
    if (!tokenizer.TookBrace()) return content;
    const bool closesAtItsEnd = first.Closed() && first.ClosedAt() > LastMarkup(input);
    if (closesAtItsEnd && PairingStands(input, first, content)) return content;
    const size_t openGroups = first.OpenGroups();
    const std::vector<size_t> leads = SideBySide(input, defaultFont, openGroups).Run();
    if (leads.empty()) return content;
    RtfTokenizer second(input, leads);
    RtfReading again(defaultFont, RtfReading::Mode::Content);
    again.ReadAll(second);
    // A reading chosen before its end must still close the document there; the first stands else.
    return again.Closed() && again.ClosedAt() > LastMarkup(input) ? again.TakeContent() : content;
}

}  // namespace qb
