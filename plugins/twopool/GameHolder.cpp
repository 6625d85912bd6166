/*
 * Keeps the load's single game in a function-local static provider, made on the first call.
 */
#include "plugins/twopool/GameHolder.h"

#include "platform/Streams.h"
#include "plugins/shared/GambleDataIO.h"

namespace twopool {

vorn::TPointerProvider<TThisGame>& GameHolder() {
    static vorn::TPointerProvider<TThisGame> holder;
    return holder;
}

uint8_t EntryStatus(const TEntry& entry) {
    try {
        return EntryGambleStatus(entry, GameHolder().Get());
    } catch (const vorn::plugin::EHistoryUnavailable&) {
        return EntryGambleStatus(entry, nullptr);
    }
}

TEntry LoadEntry(const vorn::GAMBLEDATA* data) {
    std::unique_ptr<TMemoryStream> stream = vorn::plugin::GambleDataStream(data);
    return TEntry(ThisGame(), stream.get());
}

}  // namespace twopool
