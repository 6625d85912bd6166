// The framework's exception family. Every error inside the program is an
// exception carrying a message text; operations started by the user catch
// them and show the text.
#pragma once

#include <exception>
#include <string>

#include "platform/AnsiString.h"

class Exception : public std::exception {
public:
    explicit Exception(const AnsiString& message) : Message(message) {}
    ~Exception() override;
    const char* what() const noexcept override { return Message.c_str(); }

    AnsiString Message;
};

// Text that does not convert into a number, an amount or a date.
class EConvertError : public Exception {
public:
    using Exception::Exception;
    ~EConvertError() override;
};

// Arithmetic or conversion that would not fit the 64-bit amount.
class EOverflow : public Exception {
public:
    using Exception::Exception;
    ~EOverflow() override;
};

// Short reads, failed writes, files that cannot be opened.
class EStreamError : public Exception {
public:
    using Exception::Exception;
    ~EStreamError() override;
};

class EReadError : public EStreamError {
public:
    using EStreamError::EStreamError;
    ~EReadError() override;
};

class EWriteError : public EStreamError {
public:
    using EStreamError::EStreamError;
    ~EWriteError() override;
};

class EFOpenError : public EStreamError {
public:
    using EStreamError::EStreamError;
    ~EFOpenError() override;
};

// Indexing a string list or string out of range.
class EListError : public Exception {
public:
    using Exception::Exception;
    ~EListError() override;
};

class ERangeError : public Exception {
public:
    using Exception::Exception;
    ~ERangeError() override;
};

// Errors of the settings store.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
    ~ERegistryException() override;
};

// The text of the exception in flight, for a message: the framework's
// message, a standard exception's text (UTF-8), or unknown for anything else.
// Called only inside a catch block.
AnsiString CurrentExceptionText(const char* unknown);
