#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Root of every error the package raises: a message and nothing else.
class Exception : public std::exception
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
class EFOpenError : public Exception { using Exception::Exception; };     // a file cannot be opened
class EFCreateError : public Exception { using Exception::Exception; };   // a file cannot be created
class EZipException : public Exception { using Exception::Exception; };   // archive layer
class EDOMParseError : public Exception { using Exception::Exception; };  // XML parser
class EIniFileException : public Exception { using Exception::Exception; }; // INI and registry stores
class EListError : public Exception { using Exception::Exception; };     // an index outside a list
class EConvertError : public Exception { using Exception::Exception; };  // an assignment the classes cannot do
