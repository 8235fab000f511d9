#include "core/helpers/url_launcher_helper.h"

#include <QDebug>
#include <QDesktopServices>
#include <QUrl>

namespace mirvex {

bool UrlLauncherHelper::launch(const std::optional<QString>& url, LaunchMode mode)
{
    Q_UNUSED(mode);
    if (!url) {
        qDebug().noquote() << "ERROR[URL_LAUNCHER] => Given url is null.";
        return false;
    }
    const QUrl parsed(*url, QUrl::StrictMode);
    if (!parsed.isValid())
        return false;
    // Links come from the exchange's kit and answers: only web and mail links may reach the system's handlers.
    const QString scheme = parsed.scheme().toLower();
    const bool allowed =
        scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
    const bool ok = allowed && QDesktopServices::openUrl(parsed);
    // A link's path and query can be the user's own (a payment page): the log names only where it points.
    if (!ok)
        qDebug().noquote() << QStringLiteral("ERROR[URL_LAUNCHER] => Couldn't launch the url: ") +
                                  parsed
                                      .adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery |
                                                QUrl::RemoveFragment)
                                      .toString();
    return ok;
}

} // namespace mirvex
