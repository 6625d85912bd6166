// libFuzzer entry for the cash wager stream (see build.sh).
#include "fuzz/cash/WagerFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wagerfuzz::ExerciseWagerStream(data, size);
    return 0;
}
