// The record that carries a gamble's plug-in data across the boundary. The
// program allocates the record (zeroed) and owns it; the bytes at Data are
// allocated, converted and freed only through Quillet.
#pragma once

#include <cstdint>

namespace vorn {

struct GAMBLEDATA {
    int32_t Size = 0;
    void* Data = nullptr;
};

}  // namespace vorn
