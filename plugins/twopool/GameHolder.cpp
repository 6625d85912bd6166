#include "plugins/twopool/GameHolder.h"

namespace twopool {

vorn::TPointerProvider<TThisGame>& GameHolder() {
    static vorn::TPointerProvider<TThisGame> holder;
    return holder;
}

}  // namespace twopool
