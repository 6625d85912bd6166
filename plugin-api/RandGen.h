// The program's random generator. Its layout is shared with every plug-in:
// a plug-in writes Range directly and calls Pick through the virtual table,
// so the field order and the order of the virtual operations must not change.
#pragma once

#include <cstdint>
#include <vector>

namespace vorn {

class TRandGen {
public:
    explicit TRandGen(int32_t range);

    virtual bool IsReady();
    virtual ~TRandGen();
    virtual int32_t Mask(int32_t x);
    virtual int32_t Next();
    virtual long double NextReal();
    virtual int32_t NextPositive();
    virtual int32_t Pick();
    virtual void AddEntropy();

    int32_t State = 0;
    int32_t PoolIndex = 0;
    int32_t Range = 0;
    std::vector<uint8_t> Pool;
};

}  // namespace vorn
