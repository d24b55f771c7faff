#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <exception>

namespace core {

// Root of every exception the system throws: a message text and the class name that
// identifies it when it travels between client and server.
class Exception : public std::exception {
public:
    explicit Exception(QString message);

    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }
    virtual QString className() const { return QStringLiteral("Exception"); }

private:
    QString m_message;
    QByteArray m_what;
};

// Bytes or text that do not follow the format they claim (a truncated catalogue, a bad stream).
class FormatError : public Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("FormatError"); }
};

// A value that cannot be converted to the kind asked for.
class ConversionError : public Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("ConversionError"); }
};

// A file that cannot be read or written.
class IoError : public Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("IoError"); }
};

} // namespace core
