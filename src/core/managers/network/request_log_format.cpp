/*
 * Builds the log texts for requests and answers and masks secrets on the way. requestDetails() and
 * answerDetails() assemble the lines; URIs pass through decodedUri(), and answer bodies pass
 * through maskSecretMembers() before formatData() indents and cuts them. Masking works on the
 * structured data where it can, and a pattern over the finished text catches query items that
 * appear elsewhere. Both routes share one list of query names.
 */
#include "request_log_format.h"

#include "core/managers/auth/auth_interceptor.h"
#include "core/managers/log/secret_scrubber.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace json = boost::json;

namespace mirvex {

namespace {

// These names are also pasted unescaped into the pattern in maskQueryValues(), so a new one must
// not contain regular expression characters.
constexpr std::array kSecretQueryNames{"email", "captcha",  "token",  "otp",          "otp_code",
                                       "code",  "password", "secret", "authorization"};
// A fiat gateway's payment page is a link of that user alone.
constexpr std::array kSecretMembers{"secret", "token", "refresh_token", "api_key", "otp_code", "redirectUrl"};

// Compares whole names without regard to case: "Token" matches, "token_id" does not.
bool isSecretQueryName(const QString& name)
{
    for (const char* secret : kSecretQueryNames) {
        if (name.compare(QLatin1String(secret), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Answers that hand out a two-factor secret or an API key pair are never logged.
bool issuesKeys(const RequestOptions& request)
{
    // The method is lowered first because the comparison below is case-sensitive. The /user/token
    // path counts for post and put only, so a get of it is still logged with its members masked.
    const QString method = request.method.toLower();
    return request.path == QLatin1String("/user/request-otp") ||
           (request.path == QLatin1String("/user/token") &&
            (method == QLatin1String("post") || method == QLatin1String("put")));
}

// Unlike the query names, member keys must match exactly, including case.
bool isSecretMember(std::string_view key)
{
    for (const char* secret : kSecretMembers) {
        if (key == secret)
            return true;
    }
    return false;
}

// Writes no indentation before its own first character, since the caller has already placed it. At
// depth 0 members get two blanks and the closing bracket none; at depth 1 they get four and two.
void appendIndented(QString& out, const json::value& value, int depth)
{
    const QString pad(2 * (depth + 1), QLatin1Char(' '));
    const QString closePad(2 * depth, QLatin1Char(' '));
    if (value.is_object()) {
        const json::object& o = value.as_object();
        if (o.empty()) {
            out += QStringLiteral("{}");
            return;
        }
        out += QStringLiteral("{\n");
        bool first = true;
        for (const auto& kv : o) {
            if (!first)
                out += QStringLiteral(",\n");
            first = false;
            // Serializing the key as a JSON string adds the quotes and escapes special characters.
            out += pad + QString::fromStdString(json::serialize(json::string(kv.key()))) + QStringLiteral(": ");
            appendIndented(out, kv.value(), depth + 1);
        }
        out += QLatin1Char('\n') + closePad + QLatin1Char('}');
        return;
    }
    if (value.is_array()) {
        const json::array& a = value.as_array();
        if (a.empty()) {
            out += QStringLiteral("[]");
            return;
        }
        out += QStringLiteral("[\n");
        bool first = true;
        for (const json::value& item : a) {
            if (!first)
                out += QStringLiteral(",\n");
            first = false;
            out += pad;
            appendIndented(out, item, depth + 1);
        }
        out += QLatin1Char('\n') + closePad + QLatin1Char(']');
        return;
    }
    // Scalars are written by the JSON library, so a line break inside a string stays escaped and
    // cannot break the layout.
    out += QString::fromStdString(json::serialize(value));
}

QString headerMap(const RequestOptions& request)
{
    QStringList entries;
    for (const auto& [name, value] : request.headers) {
        const bool secret = name.compare(QLatin1String("authorization"), Qt::CaseInsensitive) == 0;
        entries << name + QStringLiteral(": ") + (secret ? SecretScrubber::mask : value);
    }
    return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString extraMap(const QVariantMap& extra)
{
    QStringList entries;
    // QVariantMap iterates in key order, so the entries come out sorted.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        entries << it.key() + QStringLiteral(": ") + it.value().toString();
    return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
}

} // namespace

// Masks by pattern, then hands the text to SecretScrubber for its own pass. "token=abc&page=2"
// loses just "abc", because a value ends at &, #, white space or a quote.
QString RequestLogFormat::maskQueryValues(const QString& text)
{
    // Built once, on the first call. The lookbehind demands that a name starts on its own, so
    // "promo_code=5" is not taken for "code=5".
    static const QRegularExpression item = [] {
        QStringList names;
        for (const char* n : kSecretQueryNames)
            names << QString::fromLatin1(n);
        return QRegularExpression(QStringLiteral(R"((?<![A-Za-z0-9_])(%1)=[^&#\s"']*)").arg(names.join(u'|')),
                                  QRegularExpression::CaseInsensitiveOption);
    }();
    QString out = text;
    out.replace(item, QStringLiteral("\\1=") + SecretScrubber::mask);
    return SecretScrubber::scrub(out);
}

QString RequestLogFormat::decodedUri(const RequestOptions& request)
{
    // Works on a copy, so the request itself keeps its real values.
    RequestOptions masked = request;
    // Values are masked before decoding. A token "a&b" would decode to "token=a&b", and the
    // pattern would stop at the & and leave "b" readable.
    for (auto& [name, value] : masked.queryParameters) {
        if (isSecretQueryName(name))
            value = SecretScrubber::mask;
    }
    return maskQueryValues(QUrl::fromPercentEncoding(masked.uri().toEncoded()));
}

// Takes the value by copy and returns the changed copy, so the caller's answer stays intact. A
// secret member is replaced whole, even if it holds an object or array; a null one stays null, so
// the log still shows that nothing was there.
json::value RequestLogFormat::maskSecretMembers(json::value data)
{
    if (data.is_object()) {
        for (auto& kv : data.as_object()) {
            if (isSecretMember(kv.key()) && !kv.value().is_null())
                kv.value() = json::string(SecretScrubber::mask.toStdString());
            else
                kv.value() = maskSecretMembers(std::move(kv.value()));
        }
    } else if (data.is_array()) {
        for (json::value& item : data.as_array())
            item = maskSecretMembers(std::move(item));
    }
    return data;
}

QString RequestLogFormat::indentedJson(const json::value& data)
{
    QString out;
    appendIndented(out, data, 0);
    return out;
}

QString RequestLogFormat::formatData(const json::value& data, int dataLimit)
{
    const QString text = indentedJson(data);
    // A text of exactly dataLimit units is kept whole. With a limit of 400, 401 units become 400
    // plus the three dots.
    if (text.size() <= dataLimit)
        return text;
    qsizetype cut = dataLimit;
    // Never leave half of a surrogate pair at the end.
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QStringLiteral("...");
}

QString RequestLogFormat::requestDetails(const RequestOptions& request)
{
    QStringList lines;
    lines << QStringLiteral("uri: ") + decodedUri(request);
    lines << QStringLiteral("method: ") + request.method.toUpper();
    if (!request.headers.isEmpty())
        lines << QStringLiteral("headers: ") + headerMap(request);
    if (!request.extra.isEmpty())
        lines << QStringLiteral("extra: ") + extraMap(request.extra);
    // The line shows only that a body was present.
    if (request.body)
        lines << QStringLiteral("data: ") + SecretScrubber::mask; // bodies carry passwords and codes
    return lines.join(QLatin1Char('\n'));
}

QString RequestLogFormat::answerDetails(const HttpAnswer& answer, int dataLimit)
{
    QStringList lines;
    lines << QStringLiteral("uri: ") + decodedUri(answer.request);
    // An answer without a status is logged as "null" instead of a number.
    lines << QStringLiteral("statusCode: ") +
                 (answer.statusCode ? QString::number(*answer.statusCode) : QStringLiteral("null"));
    if (answer.redirected)
        lines << QStringLiteral("redirect: ") + maskQueryValues(QUrl::fromPercentEncoding(answer.realUri.toEncoded()));
    // For these calls the whole body is masked; other answers keep their structure and lose the
    // secret members alone.
    const QString data = AuthInterceptor::isAuthPath(answer.request.path) || issuesKeys(answer.request)
                             ? SecretScrubber::mask // the token pair
                             : formatData(maskSecretMembers(answer.data), dataLimit);
    lines << QStringLiteral("data: ") + data;
    return lines.join(QLatin1Char('\n'));
}

} // namespace mirvex
