#pragma once

#include "method_types.h"
#include "network_parsers.h"
#include "response_model.h"

#include "core/managers/di/di.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <variant>

namespace mirvex {

// The per-call options of send.
struct SendOptions
{
    std::optional<JsonBody> body; // the body model's JSON map
    std::shared_ptr<CancelToken> cancelToken;
    std::optional<QString> customBaseUrl;
    std::optional<QString> listKey;
    QList<QPair<QString, QString>> queryParameters;
    bool requireAuth = true;
    bool showErrorDialog = true;
    bool showErrorScreen = true;
    // Whether the interceptors may send a failed request again. Unset: a GET may; any other method goes out once,
    // since the exchange may have acted on it before the failure (an order, a withdrawal, a new record). A service
    // sets false for a GET that creates something and true for a read sent by another method.
    std::optional<bool> retry;
};

// What the transfer left before the result is decoded: the answer, or the error result.
struct RawResponse
{
    std::optional<HttpAnswer> answer;
    std::optional<ErrorModel> error;
};

// The one road to the exchange's REST API. send never throws for a failed request.
class INetworkManager
{
public:
    virtual ~INetworkManager() = default;

    // NetworkConstants::prodBase.
    [[nodiscard]] static QString baseUrl();

    // Sends and returns the answer or the error result (no decoding into the result type).
    virtual QCoro::Task<RawResponse> request(QString path, MethodTypes method, SendOptions options) = 0;

    template <class Res = AnyModel>
    QCoro::Task<ResponseModel<Res>> send(QString path, MethodTypes method, Res prototype, SendOptions options = {})
    {
        const std::optional<QString> listKey = options.listKey;
        // The call's arguments are made in their own statement: GCC mishandles temporaries across a suspension.
        QCoro::Task<RawResponse> pending = request(std::move(path), method, std::move(options));
        RawResponse raw = co_await std::move(pending);
        if (raw.error)
            co_return ResponseModel<Res>::failure(std::move(*raw.error));
        co_return successReturn<Res>(*raw.answer, prototype, listKey);
    }

    template <class Res>
    [[nodiscard]] static ResponseModel<Res> successReturn(const HttpAnswer& answer, const Res& prototype,
                                                          const std::optional<QString>& listKey)
    {
        if (std::optional<ErrorModel> error = envelopeError(answer))
            return ResponseModel<Res>::failure(std::move(*error));
        // An object answer is read where it lies: copying a large catalogue costs as much as reading it.
        std::optional<Res> decoded = answer.data.is_object()
                                         ? NetworkParsers::responseParser(prototype, answer.data)
                                         : NetworkParsers::responseParser(prototype, wrapped(answer, listKey));
        if (!decoded)
            return ResponseModel<Res>::failure(defaultRes(unexpectedReturnType()));
        return ResponseModel<Res>::success(std::move(*decoded));
    }

    // The data to decode (a non-object wrapped under listKey, default "list"), or the error result of the status.
    [[nodiscard]] static std::variant<json::object, ErrorModel> successEnvelope(const HttpAnswer& answer,
                                                                                const std::optional<QString>& listKey);
    // The error result of an answer's status or undecodable body; nothing for a success.
    [[nodiscard]] static std::optional<ErrorModel> envelopeError(const HttpAnswer& answer);
    // A non-object answer under listKey (default "list").
    [[nodiscard]] static json::value wrapped(const HttpAnswer& answer, const std::optional<QString>& listKey);
    [[nodiscard]] static ErrorModel errorReturn(const HttpErrorPtr& error);
    [[nodiscard]] static ErrorModel defaultRes(const QString& message, HttpErrorPtr transportError = nullptr);

    [[nodiscard]] static QString unexpectedReturnType() { return QStringLiteral("Unexpected Return Type."); }
    [[nodiscard]] static QString undeterminedError() { return QStringLiteral("Undetermined Error Is Occurred"); }
    [[nodiscard]] static QString exceptionOccurred() { return QStringLiteral("Exception Is Occurred: "); }
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::INetworkManager)
