#include "plugins/shared/GambleDataIO.h"

#include <cstring>

#include "platform/Exception.h"
#include "quillet/Quillet.h"

namespace vorn::plugin {

std::unique_ptr<TMemoryStream> GambleDataStream(const vorn::GAMBLEDATA* data) {
    if (!data) throw Exception("No gamble data");
    if (data->Size < 0 || (data->Size > 0 && !data->Data)) throw Exception("The gamble data is damaged");
    auto stream = std::make_unique<TMemoryStream>();
    stream->WriteBuffer(data->Data, data->Size);
    stream->SetPosition(0);
    return stream;
}

bool StoreGambleStream(vorn::GAMBLEDATA* data, TStream& stream) {
    if (!data) return false;
    vorn::GAMBLEDATA fresh;
    stream.SetPosition(0);
    if (!ConvertWholeStreamToGambleDataMemAlloc(&fresh, &stream)) return false;
    FreeGambleDataMem(data);
    data->Size = fresh.Size;
    data->Data = fresh.Data;
    return true;
}

bool StoreGambleStreamInPlace(vorn::GAMBLEDATA* data, TStream& stream) {
    if (!data) return false;
    const int64_t size = stream.Size();
    if (data->Data && data->Size > 0 && size == data->Size) {
        stream.SetPosition(0);
        // Read into a copy first: the host's bytes change only once the
        // whole new content is at hand.
        std::unique_ptr<uint8_t[]> bytes(new uint8_t[static_cast<size_t>(size)]);
        stream.ReadBuffer(bytes.get(), size);
        std::memcpy(data->Data, bytes.get(), static_cast<size_t>(size));
        return true;
    }
    return StoreGambleStream(data, stream);
}

bool CreateGambleStream(vorn::GAMBLEDATA* data, TStream& stream) {
    if (!data) return false;
    FreeGambleDataMem(data);
    stream.SetPosition(0);
    if (ConvertWholeStreamToGambleDataMemAlloc(data, &stream)) return true;
    // Whatever a failed conversion left behind is released, so the program
    // may drop the record without Quillet.
    FreeGambleDataMem(data);
    return false;
}

}  // namespace vorn::plugin
