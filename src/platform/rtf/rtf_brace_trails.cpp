#include "platform/rtf/rtf_brace_trails.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace qb {

namespace {

constexpr size_t kNone = SIZE_MAX;

}  // namespace

RtfBraceTrails::RtfBraceTrails(std::vector<size_t> refused) : refused_(std::move(refused)) {}

void RtfBraceTrails::Settle() {
    pending_ = false;
    const int lowest = std::exchange(lowest_, depth_);
    if (leads_.empty()) return;
    if (lowest < 2) {  // read as an end, any of them would close the document before what follows
        leads_.clear();
        spans_.clear();
        return;
    }
    size_t first = kNone;
    while (!spans_.empty() && spans_.back().lowest >= lowest) {
        first = spans_.back().first;
        spans_.pop_back();
    }
    if (first != kNone) spans_.push_back({lowest, first});
}

void RtfBraceTrails::Taken(size_t leadPosition, bool afterSingleByte) {
    if (pending_) Settle();
    lowest_ = depth_;  // only what comes after this "}" bounds it
    if (spans_.empty() || spans_.back().lowest != INT_MAX) spans_.push_back({INT_MAX, leads_.size()});
    leads_.push_back({leadPosition, afterSingleByte});
    if (firstTaken_ == kNone) firstTaken_ = leadPosition;
    pending_ = true;
}

bool RtfBraceTrails::Refuses(size_t leadPosition) {
    while (nextRefused_ < refused_.size() && refused_[nextRefused_] < leadPosition) ++nextRefused_;
    return nextRefused_ < refused_.size() && refused_[nextRefused_] == leadPosition;
}

std::vector<size_t> RtfBraceTrails::ToRefuse(Choice choice) const {
    std::vector<size_t> refused;
    if (depth_ <= 0) return refused;
    const size_t open = size_t(depth_);
    for (size_t s = 0; s < spans_.size() && refused.size() < open; ++s) {
        // Each "}" refused before this span has lowered the depth after it already, each one
        // refused in it lowers it once more: it must stay at one at least wherever something
        // follows. Which of the span's leads give that many matters to no later span.
        const int64_t room = int64_t(spans_[s].lowest) - 1 - int64_t(refused.size());
        if (room <= 0) continue;
        const size_t take = std::min(open - refused.size(), size_t(room));
        const size_t end = s + 1 < spans_.size() ? spans_[s + 1].first : leads_.size();
        const size_t before = refused.size();
        if (choice == Choice::SparingDoubleByteText) {
            for (size_t i = spans_[s].first; i < end && refused.size() - before < take; ++i) {
                if (leads_[i].afterSingleByte) refused.push_back(leads_[i].position);
            }
        }
        for (size_t i = spans_[s].first; i < end && refused.size() - before < take; ++i) {
            if (choice == Choice::Earliest || !leads_[i].afterSingleByte) refused.push_back(leads_[i].position);
        }
        std::sort(refused.begin() + ptrdiff_t(before), refused.end());
    }
    if (refused.size() < open) refused.clear();
    return refused;
}

}  // namespace qb
