#pragma once

#include "interceptor.h"

#include <memory>

namespace mirvex {

class ILogManager;

// Second link: the request log. Writes a line per request, answer and failure, then passes it on unchanged.
class CustomLogInterceptor : public Interceptor
{
public:
    CustomLogInterceptor(std::shared_ptr<ILogManager> logManager, int dataLimit);

    QCoro::Task<InterceptorStep> onRequest(RequestOptions options) override;
    QCoro::Task<InterceptorStep> onResponse(HttpAnswer answer) override;
    QCoro::Task<InterceptorStep> onError(HttpErrorPtr error) override;

    [[nodiscard]] int dataLimit() const { return m_dataLimit; }
    [[nodiscard]] const std::shared_ptr<ILogManager>& logManager() const { return m_logManager; }

    // The texts the three phases write.
    [[nodiscard]] static QString requestText(const RequestOptions& options);
    [[nodiscard]] QString responseText(const HttpAnswer& answer) const;
    [[nodiscard]] QString errorText(const HttpException& error) const;

private:
    std::shared_ptr<ILogManager> m_logManager;
    int m_dataLimit;
};

} // namespace mirvex
