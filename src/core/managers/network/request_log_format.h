#pragma once

#include "request_options.h"

#include <QString>

#include <boost/json.hpp>

namespace mirvex {

// The texts of the request log. Nothing secret reaches them: the authorization header, every request body, the
// answers of the sign-in calls, secret query values and secret members of any answer are masked.
class RequestLogFormat
{
public:
    // uri, method, headers, extra and data lines of a request.
    [[nodiscard]] static QString requestDetails(const RequestOptions& request);
    // uri, statusCode, redirect and data lines of an answer; data longer than `dataLimit` is cut.
    [[nodiscard]] static QString answerDetails(const HttpAnswer& answer, int dataLimit);
    // The request's full URI, percent-decoded, secret query values masked.
    [[nodiscard]] static QString decodedUri(const RequestOptions& request);
    // Two-blank indented JSON, cut to `dataLimit` characters followed by "..." when longer.
    [[nodiscard]] static QString formatData(const boost::json::value& data, int dataLimit);
    // Masks the values of secret query items ("token=...", "code=...") anywhere in a text.
    [[nodiscard]] static QString maskQueryValues(const QString& text);
    // The value with every secret member (at any depth) masked.
    [[nodiscard]] static boost::json::value maskSecretMembers(boost::json::value data);
    [[nodiscard]] static QString indentedJson(const boost::json::value& data);
};

} // namespace mirvex
