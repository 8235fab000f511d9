/*
 * Gives failures their text form and builds the failure for a request refused without a
 * connection. That failure carries an answer made up here, so code that reads response() handles
 * it like one from a server.
 */
#include "http_exception.h"

namespace mirvex {

QString httpErrorKindName(HttpErrorKind kind)
{
    switch (kind) {
    case HttpErrorKind::connectionTimeout:
        return QStringLiteral("connectionTimeout");
    case HttpErrorKind::sendTimeout:
        return QStringLiteral("sendTimeout");
    case HttpErrorKind::receiveTimeout:
        return QStringLiteral("receiveTimeout");
    case HttpErrorKind::badCertificate:
        return QStringLiteral("badCertificate");
    case HttpErrorKind::badResponse:
        return QStringLiteral("badResponse");
    case HttpErrorKind::cancel:
        return QStringLiteral("cancel");
    case HttpErrorKind::connectionError:
        return QStringLiteral("connectionError");
    case HttpErrorKind::unknown:
        return QStringLiteral("unknown");
    }
    // Reached only for a value outside the enumerators. The switch has no default, so compilers
    // can warn when a new kind lacks a name.
    return QStringLiteral("unknown");
}

QString HttpException::textForm() const
{
    // A missing message leaves the end empty: a cancel without one reads "HttpException [cancel]:
    // ".
    QString text = QStringLiteral("HttpException [") + httpErrorKindName(m_kind) + QStringLiteral("]: ") +
                   m_message.value_or(QString());
    return text;
}

namespace {

HttpAnswer noConnectionAnswer(const RequestOptions& request)
{
    HttpAnswer answer;
    answer.request = request;
    answer.statusCode = 503;
    answer.statusMessage = QStringLiteral("No internet connection");
    return answer;
}

} // namespace

// The kind is unknown, as for unsorted transport failures, so the class or the 503 answer tells
// this one apart.
NoConnectionError::NoConnectionError(const RequestOptions& request)
    : HttpException(request, HttpErrorKind::unknown, std::nullopt, noConnectionAnswer(request))
{}

QString NoConnectionError::textForm() const
{
    return QStringLiteral("NoConnectionError: ") + message().value_or(QString());
}

} // namespace mirvex
