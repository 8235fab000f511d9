/*
 * Sorts a picture path by its prefix and suffix, and builds the URL it is read from. All the rules
 * are static and keep no state, so the one shared object exists only for QML to call them through.
 */
#include "image_kinds.h"

#include <QJSEngine>

namespace mirvex {

ImageKinds::ImageKinds(QObject* parent) : QObject(parent) {}

ImageKinds* ImageKinds::create(QQmlEngine*, QJSEngine*)
{
    static ImageKinds kinds;
    // The object is static, so the engine must not delete it.
    QJSEngine::setObjectOwnership(&kinds, QJSEngine::CppOwnership);
    return &kinds;
}

namespace {

bool isFetched(const QString& path)
{
    return path.startsWith(QLatin1String("http"));
}

} // namespace

ImageKinds::Kind ImageKinds::kindOf(const QString& path)
{
    const bool fetched = isFetched(path);
    if (path.endsWith(QLatin1String(".svg")))
        return fetched ? NetworkSvg : AssetSvg;
    return fetched ? NetworkBitmap : AssetBitmap;
}

bool ImageKinds::isCircle(const QVariant& isCircle, bool isCoin, const QVariant& widthFactor,
                          const QVariant& heightFactor)
{
    if (isCircle.isValid() && !isCircle.isNull())
        return isCircle.toBool();
    const bool bothGiven =
        widthFactor.isValid() && !widthFactor.isNull() && heightFactor.isValid() && !heightFactor.isNull();
    // Factors 0.5 and 0.8 give false; 0.5 twice, or 0.5 alone, falls through to round.
    if (!isCoin && bothGiven && widthFactor.toDouble() != heightFactor.toDouble())
        return false;
    return true;
}

QUrl ImageKinds::assetUrl(const QString& path)
{
    return QUrl(QStringLiteral("qrc:/assets/static/") + path);
}

QUrl ImageKinds::sourceUrl(const QString& path)
{
    // Without this, an empty path would yield the bare folder URL.
    if (path.isEmpty())
        return {};
    return isFetched(path) ? QUrl(path) : assetUrl(path);
}

} // namespace mirvex
