// Reading a gamble's data blob into the plug-in's gamble object and writing
// it back. The program owns the record; its bytes are made and freed only
// through Quillet. No write frees the old bytes before the new ones exist,
// and a failed conversion leaves the record exactly as it was.
#pragma once

#include <memory>

#include "platform/Streams.h"
#include "plugin-api/GambleData.h"

namespace vorn::plugin {

// A memory stream holding the blob's bytes, positioned at 0. A record whose
// size is negative, or positive without bytes, raises Exception.
std::unique_ptr<TMemoryStream> GambleDataStream(const vorn::GAMBLEDATA* data);

// Constructs the gamble object from the blob: T(TStream*).
template <typename T>
T LoadGambleData(const vorn::GAMBLEDATA* data) {
    std::unique_ptr<TMemoryStream> stream = GambleDataStream(data);
    return T(stream.get());
}

// The stream form of a gamble object: obj.Write(TStream*).
template <typename T>
TMemoryStream GambleDataBytes(const T& object) {
    TMemoryStream stream;
    object.Write(&stream);
    stream.SetPosition(0);
    return stream;
}

// Replaces the record's bytes by the stream's whole content: converts into a
// fresh record, then frees the old bytes and takes the new ones. False, with
// the record untouched, when the conversion fails.
[[nodiscard]] bool StoreGambleStream(vorn::GAMBLEDATA* data, TStream& stream);

// Overwrites the record's bytes in place when the stream has exactly the
// record's size; otherwise the ordinary store. False, record untouched, when
// that store fails.
[[nodiscard]] bool StoreGambleStreamInPlace(vorn::GAMBLEDATA* data, TStream& stream);

// Fills a fresh record for a new gamble: frees what the record holds, then
// converts the stream straight into it. On failure the record is left empty
// ({0, null}, nothing allocated) and the answer is false.
[[nodiscard]] bool CreateGambleStream(vorn::GAMBLEDATA* data, TStream& stream);

template <typename T>
[[nodiscard]] bool StoreGambleData(vorn::GAMBLEDATA* data, const T& object) {
    TMemoryStream stream = GambleDataBytes(object);
    return StoreGambleStream(data, stream);
}

template <typename T>
[[nodiscard]] bool StoreGambleDataInPlace(vorn::GAMBLEDATA* data, const T& object) {
    TMemoryStream stream = GambleDataBytes(object);
    return StoreGambleStreamInPlace(data, stream);
}

template <typename T>
[[nodiscard]] bool CreateGambleData(vorn::GAMBLEDATA* data, const T& object) {
    TMemoryStream stream = GambleDataBytes(object);
    return CreateGambleStream(data, stream);
}

}  // namespace vorn::plugin
