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

void RtfBraceTrails::Taken(size_t leadPosition, int evidence) {
    if (pending_) Settle();
    lowest_ = depth_;  // only what comes after this "}" bounds it
    if (spans_.empty() || spans_.back().lowest != INT_MAX) spans_.push_back({INT_MAX, leads_.size()});
    leads_.push_back({leadPosition, evidence, groups_.empty() ? 0 : groups_.back()});
    pending_ = true;
    if (evidence >= 0) {
        if (untold_.size() == kUntoldKept) untold_.erase(untold_.begin());
        untold_.push_back(leadPosition);
    }
}

bool RtfBraceTrails::Refuses(size_t leadPosition) {
    while (nextRefused_ < refused_.size() && refused_[nextRefused_] < leadPosition) ++nextRefused_;
    return nextRefused_ < refused_.size() && refused_[nextRefused_] == leadPosition;
}

std::vector<size_t> RtfBraceTrails::LastThatFit(size_t most, int leastEvidence, size_t* eligible) const {
    std::vector<size_t> refused;
    *eligible = 0;
    // Each "}" refused lowers the depth after it by one, in its span and every later one: after
    // each span the depth must stay at one at least wherever something follows. Going from the
    // last "}" back, a refusal lowers every span taken in so far alike, so the least room among
    // them is enough to know.
    int64_t least = INT64_MAX;
    for (size_t s = spans_.size(); s-- > 0;) {
        least = std::min(least, int64_t(spans_[s].lowest) - 1);
        const size_t end = s + 1 < spans_.size() ? spans_[s + 1].first : leads_.size();
        for (size_t i = end; i-- > spans_[s].first;) {
            if (leads_[i].evidence < leastEvidence) continue;
            ++*eligible;
            if (refused.size() < most && least >= 1) {
                refused.push_back(leads_[i].position);
                --least;
            }
        }
    }
    std::reverse(refused.begin(), refused.end());
    return refused;
}

std::vector<size_t> RtfBraceTrails::SingleEnds(size_t most) const {
    std::vector<size_t> ends;
    if (depth_ != 1) return ends;
    int64_t least = INT64_MAX;
    for (size_t s = spans_.size(); s-- > 0 && ends.size() < most;) {
        least = std::min(least, int64_t(spans_[s].lowest) - 1);
        if (least < 1) break;  // read as an end, this one and every one before would close the document early
        const size_t end = s + 1 < spans_.size() ? spans_[s + 1].first : leads_.size();
        for (size_t i = end; i-- > spans_[s].first && ends.size() < most;) {
            if (leads_[i].evidence >= 0) ends.push_back(leads_[i].position);
        }
    }
    return ends;
}

RtfBraceTrails::Ends RtfBraceTrails::ToRefuse() const {
    if (depth_ <= 0) return {};
    const size_t open = size_t(depth_);
    size_t eligible = 0;
    std::vector<size_t> refused = LastThatFit(open, 1, &eligible);
    if (refused.size() == open) return {refused, false};
    // Where exactly as many "}" as the groups left open say nothing for their pairing, there is
    // nothing to choose: each is the end of a group.
    refused = LastThatFit(open, 0, &eligible);
    if (refused.size() == open && eligible == open && EachInItsOwnGroup(0)) return {refused, open > 1};
    return {};
}

bool RtfBraceTrails::EachInItsOwnGroup(int leastEvidence) const {
    std::vector<uint64_t> groups;
    for (const Lead& lead : leads_) {
        if (lead.evidence >= leastEvidence) groups.push_back(lead.group);
    }
    std::sort(groups.begin(), groups.end());
    return std::adjacent_find(groups.begin(), groups.end()) == groups.end();
}

}  // namespace qb
