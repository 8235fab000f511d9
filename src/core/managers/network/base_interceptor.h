#pragma once

#include "interceptor.h"

#include <memory>
#include <optional>

namespace mirvex {

class IConnectivityManager;
class IDialogBuilder;

// First link: refuses a request at once when there is no connection, and presents failures to the user (error
// screens, the too-many-requests dialog, the error dialog), staying silent while a retry is still to come.
class BaseInterceptor : public Interceptor
{
public:
    explicit BaseInterceptor(std::shared_ptr<IConnectivityManager> connectivity);

    QCoro::Task<InterceptorStep> onRequest(RequestOptions options) override;
    QCoro::Task<InterceptorStep> onError(HttpErrorPtr error) override;

    // 500 to 502 and 504 to 599.
    [[nodiscard]] static bool isServerError(std::optional<int> status);
    static inline const QString errorDialogTitle = QStringLiteral("An Error Occurred!");

private:
    // Presents the failure; completes when the awaited part (navigation, an error dialog) has.
    static QCoro::Task<void> present(HttpErrorPtr error);
    static QCoro::Task<void> showTextDialog(std::shared_ptr<IDialogBuilder> dialogs, QString text);
    static void showTooManyRequests(std::shared_ptr<IDialogBuilder> dialogs);
    [[nodiscard]] static std::optional<QString> answerMessage(const HttpException& error);

    std::shared_ptr<IConnectivityManager> m_connectivity;
};

} // namespace mirvex
