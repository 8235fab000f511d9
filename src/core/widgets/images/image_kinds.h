#pragma once

#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

// Which of the four picture components draws a path: ".svg" (exact case) is a drawing, "http…" is fetched,
// everything else is a shipped bitmap under assets/static/.
class ImageKinds : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Kind
    {
        AssetBitmap,
        AssetSvg,
        NetworkBitmap,
        NetworkSvg
    };
    Q_ENUM(Kind)

    explicit ImageKinds(QObject* parent = nullptr);
    static ImageKinds* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE [[nodiscard]] static mirvex::ImageKinds::Kind kindOf(const QString& path);
    // The placeholder's shape when the caller gave none: round unless two different factors were given for a
    // picture that is not a coin logo.
    Q_INVOKABLE [[nodiscard]] static bool isCircle(const QVariant& isCircle, bool isCoin, const QVariant& widthFactor,
                                                   const QVariant& heightFactor);
    // The resource URL of a shipped picture.
    Q_INVOKABLE [[nodiscard]] static QUrl assetUrl(const QString& path);
    // Where a picture path is read from: a web address as it stands, else the shipped picture; none for no path.
    Q_INVOKABLE [[nodiscard]] static QUrl sourceUrl(const QString& path);
};

} // namespace mirvex
