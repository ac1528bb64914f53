#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/run_hash.h"

namespace zw {

// The runs of keys that end at the lines of one file's look-ahead window, by hash, so that a
// resynchronising search finds the lines of the window whose run may equal the run at the
// other file's frontier without trying every line: a step of the search then costs the same
// whatever the look-ahead. Each bucket of hashes knows the last line put in it during the
// current search, and each line the line put in its bucket before it. Lines enter in
// increasing order and never leave: the search's window bounds, which never go back, say
// which lines are in the window.
class WindowRuns {
public:
    // lookAhead: the most lines the window holds at once.
    explicit WindowRuns(std::int64_t lookAhead);

    // Forgets the lines of the search before, for a new search over `keys` with runs of
    // runLength (at least 1) keys, none of which may begin before line `firstLine`.
    void Restart(const std::int32_t* keys, std::int64_t firstLine, std::int32_t runLength);
    // Puts in the lines up to `last` that end a whole run, from `first` on or from the line
    // after the last one put in, whichever comes later; only those that next(p), the first
    // line at or after p whose run may be looked up, gives.
    template <typename Next>
    void Cover(std::int64_t first, std::int64_t last, Next next) {
        for (std::int64_t line = next(std::max({first, firstRunEnd_, lastPut_ + 1})); line <= last;
             line = next(line + 1)) {
            Put(line, HashAt(line));
        }
        lastPut_ = std::max(lastPut_, last);
    }
    void Cover(std::int64_t first, std::int64_t last) {
        Cover(first, last, [](std::int64_t line) { return line; });
    }
    // The hash of the run that ends at `line`, which ends a whole run.
    std::uint64_t HashAt(std::int64_t line) {
        if (line == rolledLine_) return run_hash::Mix(rolled_);
        if (line == rolledLine_ - 1 && hasPrevious_) return run_hash::Mix(previous_);
        return Roll(line);
    }
    // False when no line put in from `first` on ends a run with this hash; a look-up of one
    // bucket, for passing over the steps that cannot end a search.
    bool MayHold(std::uint64_t hash, std::int64_t first) const {
        const Bucket& bucket = buckets_[BucketOf(hash)];
        if (bucket.Search != search_ || bucket.Last < first) return false;
        const Link& last = LinkOf(bucket.Last);
        return last.Check == static_cast<std::uint32_t>(hash) || last.Before >= first;
    }
    // Calls visit(p) for the lines p put in, in [first, last], whose run may have this hash,
    // in increasing order, until visit returns true. Returns the line visit accepted, or -1.
    template <typename Visit>
    std::int64_t FindFirst(std::uint64_t hash, std::int64_t first, std::int64_t last, Visit visit);

private:
    struct Link {
        std::int32_t Before = -1;  // the line put in its bucket before it in the search, or -1
        std::uint32_t Check = 0;   // the low bits of its run's hash
    };
    struct Bucket {
        std::int32_t Last = -1;    // the last line put in the bucket
        std::uint32_t Search = 0;  // the search that put it in
    };

    std::size_t BucketOf(std::uint64_t hash) const {
        return static_cast<std::size_t>(hash >> bucketShift_);
    }
    const Link& LinkOf(std::int64_t line) const {
        return links_[static_cast<std::size_t>(line) & linkMask_];
    }
    void Put(std::int64_t line, std::uint64_t hash) {
        Bucket& bucket = buckets_[BucketOf(hash)];
        links_[static_cast<std::size_t>(line) & linkMask_] =
            Link{bucket.Search == search_ ? bucket.Last : -1, static_cast<std::uint32_t>(hash)};
        bucket = Bucket{static_cast<std::int32_t>(line), search_};
    }
    // Rolls the hash on from the line before when it can, and hashes the run afresh otherwise.
    std::uint64_t Roll(std::int64_t line) {
        using namespace run_hash;
        const bool rolls = line == rolledLine_ + 1 && rolledLine_ >= firstRunEnd_;
        hasPrevious_ = rolls;
        previous_ = rolled_;
        const auto at = static_cast<std::size_t>(line);
        const auto length = static_cast<std::size_t>(runLength_);
        rolled_ = rolls ? rolled_ * Base + KeyValue(keys_[at]) -
                              KeyValue(keys_[at - length]) * dropFactor_
                        : Polynomial(keys_, at, length);
        rolledLine_ = line;
        return Mix(rolled_);
    }

    const std::int32_t* keys_ = nullptr;
    std::int64_t firstRunEnd_ = 0;  // the first line that ends a whole run
    std::int32_t runLength_ = 1;
    std::uint64_t dropFactor_ = 0;  // see run_hash::DropFactor
    std::int64_t lastPut_ = -1;     // the last line put in
    std::uint32_t search_ = 0;      // counts the restarts; buckets of other searches are void
    // The run hashed last, and the one before it when that was hashed just before: the New
    // frontier is hashed a step before its line enters the window.
    std::int64_t rolledLine_ = -1;
    std::uint64_t rolled_ = 0;    // the polynomial at rolledLine_, before run_hash::Mix
    std::uint64_t previous_ = 0;  // the polynomial at rolledLine_ - 1, when it ends a run
    bool hasPrevious_ = false;
    int bucketShift_;
    std::vector<Bucket> buckets_;
    std::size_t linkMask_;
    std::vector<Link> links_;  // a line's link, at the line modulo their number
    std::vector<std::int32_t> found_;
};

// The links of the window's lines in the bucket are still their own: a link is overwritten
// only by a line a whole look-ahead after it.
template <typename Visit>
std::int64_t WindowRuns::FindFirst(std::uint64_t hash, std::int64_t first, std::int64_t last,
                                   Visit visit) {
    const Bucket& bucket = buckets_[BucketOf(hash)];
    if (bucket.Search != search_) return -1;
    found_.clear();
    for (std::int64_t line = bucket.Last; line >= first; line = LinkOf(line).Before) {
        if (line <= last && LinkOf(line).Check == static_cast<std::uint32_t>(hash)) {
            found_.push_back(static_cast<std::int32_t>(line));
        }
    }
    for (auto it = found_.rbegin(); it != found_.rend(); ++it) {
        if (visit(*it)) return *it;
    }
    return -1;
}

}  // namespace zw
