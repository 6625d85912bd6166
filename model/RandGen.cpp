// The program's random generator: a linear congruential generator whose
// every step also adds one byte of a small pool of timing bytes. The
// arithmetic wraps at 32 bits; it is done on unsigned values, where wrapping
// is defined, and stored back into the signed fields.
#include "plugin-api/RandGen.h"

#include "platform/DateTime.h"

namespace vorn {

namespace {

constexpr uint32_t kMultiplier = 0x41C64E09u;  // 1103515145
constexpr uint32_t kIncrement = 12345u;
constexpr size_t kPoolCapacity = 40;

// A pool byte is added as a signed 8-bit value.
uint32_t PoolTerm(uint8_t byte) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(byte))); }

}  // namespace

TRandGen::TRandGen(int32_t range) : State(0), PoolIndex(0), Range(range) {
    if (Mask(Range) < 2) Range = 2;
    Pool.reserve(kPoolCapacity);
    Pool.push_back(static_cast<uint8_t>(GetTickCount() & 0xFFu));
    const uint32_t seconds = CalendarSeconds();
    Pool.push_back(static_cast<uint8_t>(seconds & 0xFFu));
    State = static_cast<int32_t>(seconds * kMultiplier + PoolTerm(Pool[0]) + PoolTerm(Pool[1]) + kIncrement);
}

bool TRandGen::IsReady() { return true; }

TRandGen::~TRandGen() = default;

int32_t TRandGen::Mask(int32_t x) { return static_cast<int32_t>(static_cast<uint32_t>(x) & 0x7FFFFFFFu); }

int32_t TRandGen::Next() {
    if (Pool.empty()) Pool.push_back(0);  // never empty after construction; kept safe all the same
    if (PoolIndex < 0 || static_cast<size_t>(PoolIndex) >= Pool.size()) PoolIndex = 0;
    State = static_cast<int32_t>(static_cast<uint32_t>(State) * kMultiplier + PoolTerm(Pool[PoolIndex]) + kIncrement);
    ++PoolIndex;
    return State;
}

long double TRandGen::NextReal() {
    constexpr long double kScale = 1.0L / 2147483648.0L;  // 2 to the power -31, exactly
    return static_cast<long double>(Mask(Next())) * kScale;
}

int32_t TRandGen::NextPositive() { return Mask(Next()); }

int32_t TRandGen::Pick() {
    const int32_t result = static_cast<int32_t>(NextReal() * static_cast<long double>(Range));
    return result == Range ? static_cast<int32_t>(static_cast<uint32_t>(Range) - 1u) : result;
}

void TRandGen::AddEntropy() {
    if (Pool.size() < kPoolCapacity) Pool.push_back(static_cast<uint8_t>(GetTickCount() & 0xFFu));
}

}  // namespace vorn
