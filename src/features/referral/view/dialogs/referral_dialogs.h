#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include <QCoro/QCoroTask>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

struct ConstantCoin;

// The referral page's dialogs: the four steps that register a new code with its split, and the settlement of the
// unrealized earnings. Each step closes before the next or the previous one opens, so one stands at a time.
class ReferralDialogs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    static ReferralDialogs* create(QQmlEngine*, QJSEngine*);

    // Step 1, the code and its link.
    static QCoro::Task<bool> createNewReferral();
    // Step 2, the split between earning rate and discount.
    static QCoro::Task<bool> earningsDiscount();
    // Step 3, review and registration.
    static QCoro::Task<bool> referralReviewConfirm();
    // Step 4, the registered link.
    static QCoro::Task<bool> createdLinkSuccessfully();
    static QCoro::Task<bool> earningSettlement();

    // "referral_settle_dialog_amount_to_settle" with the earnings (0 when not loaded) in the digits of the
    // currency's coin, and the currency.
    [[nodiscard]] static QString settleAmountText(std::optional<double> unrealized, const QString& currency,
                                                  const QList<ConstantCoin>& coins);
    // The kit's referral currency; empty without a kit.
    [[nodiscard]] static QString referralCurrency();

    [[nodiscard]] static QUrl kindUrl(const QString& fileName);

    // The page's entry points.
    Q_INVOKABLE void openCreateNewReferral();
    Q_INVOKABLE void openEarningSettlement();
};

} // namespace mirvex
