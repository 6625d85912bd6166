// What a draw game keeps derived from its held draws for matching lines
// against them (their balls as masks, BallMask.h): made again only when the
// history changed (TDrawHistory::Revision) or holds another number of
// draws; every line matched in between reads it as it stands.
#pragma once

#include <cstdint>
#include <utility>

namespace vorn::plugin {

template <typename TIndex>
class TDrawIndex {
public:
    // The index of draws 1 to held; make(held) makes it when it is stale.
    template <typename Make>
    const TIndex& Of(uint64_t revision, int32_t held, Make&& make) {
        if (!made_ || revision != revision_ || held != held_) {
            index_ = std::forward<Make>(make)(held);
            made_ = true;
            revision_ = revision;
            held_ = held;
        }
        return index_;
    }

private:
    TIndex index_{};
    uint64_t revision_ = 0;
    int32_t held_ = 0;
    bool made_ = false;
};

}  // namespace vorn::plugin
