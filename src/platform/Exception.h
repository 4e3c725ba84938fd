#pragma once

#include "qorspell_export.h"

#include <QByteArray>
#include <QString>
#include <exception>

// Root of every error the package raises: a message and nothing else.
class QORSPELL_EXPORT Exception : public std::exception
{
public:
    explicit Exception(const QString& AMessage);

    const QString& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FWhat.constData(); }
    // Puts context (the file the error concerns) before the message of an error in flight,
    // which is then raised again with its type unchanged.
    void PrefixMessage(const QString& APrefix);

private:
    QString FMessage;
    QByteArray FWhat; // UTF-8 copy, so what() can hand out a stable pointer
};

// The platform's own errors, raised by our stand-ins of the class library.
class QORSPELL_EXPORT EFOpenError : public Exception { using Exception::Exception; };     // a file cannot be opened
class QORSPELL_EXPORT EFCreateError : public Exception { using Exception::Exception; };   // a file cannot be created
class QORSPELL_EXPORT EZipException : public Exception { using Exception::Exception; };   // archive layer
class QORSPELL_EXPORT EDOMParseError : public Exception { using Exception::Exception; };  // XML parser
class QORSPELL_EXPORT EIniFileException : public Exception { using Exception::Exception; }; // INI and registry stores
class QORSPELL_EXPORT EListError : public Exception { using Exception::Exception; };     // an index outside a list
class QORSPELL_EXPORT EConvertError : public Exception { using Exception::Exception; };  // an assignment the classes cannot do
