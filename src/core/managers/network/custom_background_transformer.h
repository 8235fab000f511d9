#pragma once

#include "json_body.h"

#include <QByteArray>
#include <QString>
#include <QThread>

#include <QCoro/QCoroTask>

#include <boost/json.hpp>

#include <atomic>
#include <memory>

namespace mirvex {

// The body of an answer after decoding.
struct DecodedBody
{
    boost::json::value data;  // JSON null: no data; a JSON string: an answer kept as text
    bool undecodable = false; // claimed JSON, but its text is not
};

// Encodes request bodies as JSON and decodes answers: JSON answers of 51,200 UTF-16 units and more are decoded on
// a worker so the UI loop stays free.
class CustomBackgroundTransformer
{
public:
    static constexpr qsizetype workerThreshold = 51200;

    [[nodiscard]] static QByteArray transformRequest(const JsonBody& body);
    QCoro::Task<DecodedBody> transformResponse(QByteArray body, QString contentType, bool expectsJson);

    [[nodiscard]] static bool isJsonContentType(const QString& contentType);

    // Where the last JSON decode ran (tests tell the UI loop from a worker by it).
    [[nodiscard]] QThread* lastDecodeThread() const { return m_lastDecodeThread->load(); }

private:
    std::shared_ptr<std::atomic<QThread*>> m_lastDecodeThread = std::make_shared<std::atomic<QThread*>>(nullptr);
};

} // namespace mirvex
