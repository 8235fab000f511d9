#pragma once

#include "core/base/base_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

// The web links the kit may replace: the kit's own entry first, then the link map handed over at the kit's
// load, then the environment file's value.
class LinkKeys : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString contactUs READ contactUsLink NOTIFY linksChanged FINAL)
    Q_PROPERTY(QString privacyPolicy READ privacyPolicyLink NOTIFY linksChanged FINAL)
    Q_PROPERTY(QString termsAndConditions READ termsAndConditionsLink NOTIFY linksChanged FINAL)
public:
    static LinkKeys* instance();
    static LinkKeys* create(QQmlEngine*, QJSEngine*);

    // Replaces the link map with a copy of the given one.
    static void setLinks(const json::object& links);
    // The map's non-empty text under the key, else the default.
    [[nodiscard]] static QString keyHelper(const QString& key, const QString& defaultValue);

    [[nodiscard]] static QString contactUs();
    [[nodiscard]] static QString privacyPolicy();
    [[nodiscard]] static QString termsAndConditions();

    [[nodiscard]] QString contactUsLink() const { return contactUs(); }
    [[nodiscard]] QString privacyPolicyLink() const { return privacyPolicy(); }
    [[nodiscard]] QString termsAndConditionsLink() const { return termsAndConditions(); }

Q_SIGNALS:
    void linksChanged();

private:
    explicit LinkKeys(QObject* parent = nullptr) : QObject(parent) {}
    static json::object& links();
};

} // namespace mirvex
