#pragma once

#include "core/base/base_view_model.h"
#include "core/providers/provider_list.h"

#include <boost/json.hpp>

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>

namespace mirvex {

class IReferralService;

// The referral page's state: the code the next registration will use with its split between the referrer's
// earning rate and the invited user's discount, the registered codes, and the realized and unrealized earnings.
class ReferralViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(ReferralViewModel)
    Q_PROPERTY(QString code READ code NOTIFY changed FINAL)
    Q_PROPERTY(int earningRate READ earningRate NOTIFY changed FINAL)
    Q_PROPERTY(int maxEarningRate READ maxEarningRate CONSTANT FINAL)
    Q_PROPERTY(int discount READ discount NOTIFY changed FINAL)
    Q_PROPERTY(QString referralLink READ referralLink NOTIFY changed FINAL)
    Q_PROPERTY(QString createdLink READ createdLink NOTIFY changed FINAL)
    Q_PROPERTY(QVariant unrealizedEarnings READ unrealizedEarningsVariant NOTIFY changed FINAL)

public:
    struct Dependencies
    {
        std::shared_ptr<IReferralService> service; // the registry's when empty
        // The kit's referral earning rate; 100 without a kit.
        int maxEarningRate = 100;
        // The link a code is appended to.
        QString linkPrefix;
        // Draws a new code; the shared code helper when empty.
        std::function<QString()> codeSource;
    };

    explicit ReferralViewModel(Dependencies dependencies, QObject* parent = nullptr);

    // The kit's referral earning rate, or 100 when no kit is loaded.
    [[nodiscard]] static int kitMaxEarningRate();

    [[nodiscard]] QString code() const { return m_code; }
    [[nodiscard]] int earningRate() const { return m_earningRate; }
    [[nodiscard]] int maxEarningRate() const { return m_deps.maxEarningRate; }
    [[nodiscard]] int discount() const { return m_deps.maxEarningRate - m_earningRate; }
    [[nodiscard]] QString referralLink() const { return linkOf(m_code); }
    // The link of the code registered last; empty before the first registration.
    [[nodiscard]] QString createdLink() const { return m_createdCode.isEmpty() ? QString() : linkOf(m_createdCode); }
    [[nodiscard]] QString linkOf(const QString& code) const { return m_deps.linkPrefix + code; }
    // The sum of the unrealized entries' accumulated fees; none before they are loaded.
    [[nodiscard]] std::optional<double> unrealizedEarnings() const { return m_unrealized; }
    [[nodiscard]] QVariant unrealizedEarningsVariant() const
    {
        return m_unrealized ? QVariant(*m_unrealized) : QVariant();
    }
    [[nodiscard]] const std::optional<boost::json::array>& codes() const { return m_codes; }
    [[nodiscard]] const std::optional<boost::json::array>& realized() const { return m_realized; }

    // Steps of 10, kept between 10 and the maximum.
    Q_INVOKABLE void increaseEarningRate();
    Q_INVOKABLE void decreaseEarningRate();

    // Registers the current code with its split; the error text, none on success.
    QCoro::Task<std::optional<QString>> createCode();
    // Moves the unrealized earnings into the realized ones; the error text, none on success.
    QCoro::Task<std::optional<QString>> settleEarnings();
    QCoro::Task<> loadCodes();
    QCoro::Task<> loadEarnings();

    void setDefault() override;

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<> loadUnrealized(QPointer<ReferralViewModel> self);
    static QCoro::Task<> loadRealized(QPointer<ReferralViewModel> self);
    [[nodiscard]] std::shared_ptr<IReferralService> service();
    [[nodiscard]] QString drawCode() const;

    Dependencies m_deps;
    QString m_code;
    QString m_createdCode;
    int m_earningRate = 0;
    std::optional<double> m_unrealized;
    std::optional<boost::json::array> m_codes;
    std::optional<boost::json::array> m_realized;
};

} // namespace mirvex
