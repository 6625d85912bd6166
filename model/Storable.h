// The base of everything written to the syndicate file. Reading is done by a
// constructor of each derived class that takes the stream.
#pragma once

#include <cstdint>

class TStream;

namespace vorn {

class Storable {
public:
    virtual void Store(TStream* stream) = 0;
    virtual ~Storable();

protected:
    Storable() = default;
    Storable(const Storable&) = default;
    Storable& operator=(const Storable&) = default;
};

// The version byte at the head of the syndicate record and of every member
// and gamble record. A reader refuses a greater one.
constexpr uint8_t RecordVersion = 1;

// The message with which every record reader refuses a newer version.
inline constexpr const char* kLaterVersionMessage = "Attempting to load a file from a later version of Vorn";

}  // namespace vorn
