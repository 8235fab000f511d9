/*
 * Sorts a failed load into the page to show for it. describe takes the status from the error
 * record and tries the pages in order: maintenance for 503, then the server page, then the text
 * page, which alone fills in text. With neither an error nor a thrown message the result stays at
 * home.
 */
#include "features/home/view/home_load_error.h"

#include "core/base/base_model.h"
#include "core/managers/network/base_interceptor.h"

namespace mirvex {

namespace {

std::optional<int> statusOf(const ErrorModel& error)
{
    const HttpErrorPtr& transport = error.transportError();
    // A failure that got no answer, or an answer without a status, counts as 500.
    if (!transport || !transport->response() || !transport->response()->statusCode)
        return 500;
    return transport->response()->statusCode;
}

// The record's message, else the answer's body, else the failure's cause.
QString messageOf(const ErrorModel& error)
{
    if (!error.message().isEmpty())
        return error.message();
    const HttpErrorPtr& transport = error.transportError();
    if (transport && transport->response() && !transport->response()->data.is_null()) {
        const boost::json::value& body = transport->response()->data;
        const QString text =
            body.is_string() ? QString::fromStdString(std::string(body.as_string())) : BaseModel::textForm(body);
        if (!text.isEmpty())
            return text;
    }
    if (transport && transport->message() && !transport->message()->isEmpty())
        return *transport->message();
    return QStringLiteral("Undetermined Error Message");
}

} // namespace

HomeLoadError HomeLoadError::describe(const std::optional<ErrorModel>& error, const std::optional<QString>& thrown)
{
    HomeLoadError out;
    if (!error && !thrown)
        return out;
    // A thrown message alone leaves the status unset.
    if (error)
        out.status = statusOf(*error);
    // 503 is itself a 5xx code, so it is tested ahead of the general server check to keep its own
    // page.
    if (out.status == 503) {
        out.page = Page::maintenance;
        return out;
    }
    if (BaseInterceptor::isServerError(out.status)) {
        out.page = Page::server;
        return out;
    }
    out.page = Page::text;
    out.text = QStringLiteral("Error: ") + (error ? messageOf(*error) : *thrown);
    return out;
}

} // namespace mirvex
