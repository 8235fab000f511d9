/*
 * Chooses the reason shown for a failed load, from most to least specific: the error's own
 * message, the response body, the transport's message, then a fixed text. An absent error counts
 * as missing data.
 */
#include "core/widgets/placeholders/data_error_text.h"

#include "core/managers/network/http_exception.h"

#include <boost/json.hpp>

namespace mirvex {

QString DataErrorText::text(const std::optional<ErrorModel>& error)
{
    const QString prefix = QStringLiteral("Failed to load data:\n");
    if (!error)
        return prefix + QStringLiteral("Data not found.");
    if (!error->message().isEmpty())
        return prefix + error->message();
    if (const HttpErrorPtr& transport = error->transportError()) {
        if (transport->response() && !transport->response()->data.is_null()) {
            const boost::json::value& data = transport->response()->data;
            // A string body is used directly, since serialize() would put JSON quotes around it;
            // an object such as {"code":5} is shown as its JSON text.
            return prefix + (data.is_string() ? QString::fromStdString(std::string(data.get_string()))
                                              : QString::fromStdString(boost::json::serialize(data)));
        }
        if (transport->message() && !transport->message()->isEmpty())
            return prefix + *transport->message();
    }
    return prefix + QStringLiteral("Undetermined Error Message");
}

} // namespace mirvex
