/*
 * Parses optional text into a JSON array; a missing text or a non-array root yields nullopt
 * silently, while a thrown exception is logged first.
 */
#include "core/helpers/json_helpers.h"

#include <QDebug>

namespace mirvex {

std::optional<json::array> JsonHelpers::decodeArray(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    try {
        json::value v = json::parse(text->toStdString());
        if (!v.is_array())
            return std::nullopt;
        // v is a local, so its elements can be moved out.
        return std::move(v.get_array());
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("EXCEPTION: While decoding a list from a json:\n") +
                                  QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

} // namespace mirvex
