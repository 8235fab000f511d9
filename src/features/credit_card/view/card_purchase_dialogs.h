#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

namespace mirvex {

// The dialogs of the card purchase.
class CardPurchaseDialogs
{
public:
    // The provider's disclaimer; true after "AGREE" (once the quote's confirmation has ended), false otherwise.
    static QCoro::Task<bool> confirmBuyCrypto();

    [[nodiscard]] static QUrl kindUrl(const QString& fileName);
    // The provider's terms document: the CARD_PROVIDER_TERMS setting.
    [[nodiscard]] static QString termsUrl();
};

// The disclaimer's link to the provider's terms.
class CardTermsLink : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // False when the address is missing or cannot be opened (the launcher logs it).
    Q_INVOKABLE bool open() const;
};

} // namespace mirvex
