#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

// The process-wide version text ("v" and the product version). On Linux the program carries no version block:
// the version is the build's project version, without build suffix.
class AppVersion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString versionText READ versionText NOTIFY versionTextChanged FINAL)
public:
    static AppVersion* instance();
    static AppVersion* create(QQmlEngine*, QJSEngine*);

    // Reads the build's version and keeps "v" followed by it; throws when the build carries none.
    void fetchVersionNumber();
    [[nodiscard]] QString versionText() const { return m_versionText; }
    // The product version of this build ("1.0.0").
    [[nodiscard]] static QString buildVersion();
    // "v" and a product version without its build suffix ("1.4.2+77" gives "v1.4.2").
    [[nodiscard]] static QString shownVersion(const QString& productVersion);

Q_SIGNALS:
    void versionTextChanged();

private:
    explicit AppVersion(QObject* parent = nullptr) : QObject(parent) {}

    QString m_versionText;
};

} // namespace mirvex
