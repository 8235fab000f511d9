/*
 * Picks the first usable text for a failed call, from the most specific source down to a fixed
 * sentence. An empty text at one step falls through to the next, so the result is never empty.
 */
#include "core/managers/network/failure_text.h"

namespace mirvex {

QString failureText(const std::optional<ErrorModel>& error)
{
    if (!error)
        return QStringLiteral("Undetermined Error Message");
    if (!error->message().isEmpty())
        return error->message();
    if (const HttpErrorPtr& transport = error->transportError()) {
        if (const auto& answer = transport->response(); answer && !answer->data.is_null()) {
            const json::value& data = answer->data;
            // A string answer is shown by its value, without the quotes of its JSON form.
            const QString raw =
                data.is_string() ? QString::fromStdString(std::string(data.as_string())) : BaseModel::jsonText(data);
            if (!raw.isEmpty())
                return raw;
        }
        if (transport->message() && !transport->message()->isEmpty())
            return *transport->message();
    }
    return QStringLiteral("Undetermined Error Message");
}

} // namespace mirvex
