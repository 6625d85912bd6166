#include "platform/Exception.h"

// Out-of-line destructors anchor each class's type information in this
// library, so a plug-in and the program catch the same types.
Exception::~Exception() = default;
EConvertError::~EConvertError() = default;
EOverflow::~EOverflow() = default;
EStreamError::~EStreamError() = default;
EReadError::~EReadError() = default;
EWriteError::~EWriteError() = default;
EFOpenError::~EFOpenError() = default;
EListError::~EListError() = default;
ERangeError::~ERangeError() = default;
ERegistryException::~ERegistryException() = default;

AnsiString CurrentExceptionText(const char* unknown) {
    try {
        throw;
    } catch (const Exception& e) {
        return e.Message;
    } catch (const std::exception& e) {
        return AnsiString::FromUtf8(e.what());
    } catch (...) {
        return AnsiString(unknown);
    }
}
