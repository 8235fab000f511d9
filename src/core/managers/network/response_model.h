#pragma once

#include "http_exception.h"

#include "core/base/base_model.h"

#include <QString>

#include <optional>

namespace mirvex {

class IErrorModel
{
public:
    virtual ~IErrorModel() = default;
};

// The failure of a call: the transport error when there was one, and the text for the user.
class ErrorModel : public IErrorModel
{
public:
    ErrorModel() = default;
    ErrorModel(HttpErrorPtr transportError, QString message)
        : m_transportError(std::move(transportError)), m_message(std::move(message))
    {}

    [[nodiscard]] const HttpErrorPtr& transportError() const { return m_transportError; }
    [[nodiscard]] const QString& message() const { return m_message; }

private:
    HttpErrorPtr m_transportError;
    QString m_message;
};

template <class T> class IResponseModel
{
public:
    virtual ~IResponseModel() = default;
};

// The result of every call: exactly one of data and error is set; test error first.
template <class T> class ResponseModel : public IResponseModel<T>
{
public:
    ResponseModel() = default;
    static ResponseModel success(T data)
    {
        ResponseModel r;
        r.m_data = std::move(data);
        return r;
    }
    static ResponseModel failure(ErrorModel error)
    {
        ResponseModel r;
        r.m_error = std::move(error);
        return r;
    }

    [[nodiscard]] const std::optional<T>& data() const { return m_data; }
    [[nodiscard]] const std::optional<ErrorModel>& error() const { return m_error; }

private:
    std::optional<T> m_data;
    std::optional<ErrorModel> m_error;
};

// The reply of many state-changing endpoints: {"message": ...}.
struct MessageResponse
{
    std::optional<QString> message;

    static MessageResponse fromJson(const json::object& object)
    {
        return MessageResponse{BaseModel::getByType<QString>(BaseModel::field(object, "message"))};
    }
    [[nodiscard]] json::object toJson() const
    {
        json::object o;
        o["message"] = BaseModel::primitiveToJson(message);
        return o;
    }
    bool operator==(const MessageResponse&) const = default;
};

} // namespace mirvex
