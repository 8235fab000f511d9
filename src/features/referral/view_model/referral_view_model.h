#pragma once

#include "core/base/base_view_model.h"
#include "core/providers/provider_list.h"

#include <boost/json.hpp>

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>

namespace mirvex {

class IReferralService;

// The referral page's state: the code the next registration will use with its split between the referrer's
// earning rate and the invited user's discount, the registered codes, the realized and unrealized earnings and
// the earnings history, the page's tab and the page of the settled earnings (paged here, 20 a page).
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
    Q_PROPERTY(int tabIndex READ tabIndex WRITE setTabIndex NOTIFY changed FINAL)
    Q_PROPERTY(bool isDataLoaded READ isDataLoaded NOTIFY changed FINAL)
    Q_PROPERTY(bool codesLoaded READ codesLoaded NOTIFY changed FINAL)
    Q_PROPERTY(bool canCreateLink READ canCreateLink NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList codeRows READ codeRows NOTIFY changed FINAL)
    Q_PROPERTY(double openTotal READ openTotal NOTIFY changed FINAL)
    Q_PROPERTY(double totalEarned READ totalEarned NOTIFY changed FINAL)
    Q_PROPERTY(bool settledLoaded READ settledLoaded NOTIFY changed FINAL)
    Q_PROPERTY(int settledCount READ settledCount NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList settledRows READ settledRows NOTIFY changed FINAL)
    Q_PROPERTY(int page READ page NOTIFY changed FINAL)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed FINAL)
    Q_PROPERTY(bool canPrevious READ canPrevious NOTIFY changed FINAL)
    Q_PROPERTY(bool canNext READ canNext NOTIFY changed FINAL)

public:
    static constexpr int kPageSize = 20;
    static constexpr int kMaxCodes = 3;
    static constexpr int kPlaceholderRows = 5;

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
    [[nodiscard]] Q_INVOKABLE QString linkOf(const QString& code) const { return m_deps.linkPrefix + code; }
    // The sum of the unrealized entries' accumulated fees; none before they are loaded.
    [[nodiscard]] std::optional<double> unrealizedEarnings() const { return m_unrealized; }
    [[nodiscard]] QVariant unrealizedEarningsVariant() const
    {
        return m_unrealized ? QVariant(*m_unrealized) : QVariant();
    }
    [[nodiscard]] const std::optional<boost::json::array>& codes() const { return m_codes; }
    [[nodiscard]] const std::optional<boost::json::array>& realized() const { return m_realized; }
    // The earnings history's total; none before it is loaded or when the answer has none.
    [[nodiscard]] std::optional<double> historyTotal() const { return m_historyTotal; }

    [[nodiscard]] int tabIndex() const { return m_tabIndex; }
    void setTabIndex(int index);
    [[nodiscard]] bool isDataLoaded() const { return m_isDataLoaded; }
    [[nodiscard]] bool codesLoaded() const { return m_codes.has_value(); }
    [[nodiscard]] int codeCount() const { return m_codes ? static_cast<int>(m_codes->size()) : 0; }
    // New codes only while fewer than three exist (none loaded counts as none).
    [[nodiscard]] bool canCreateLink() const { return codeCount() < kMaxCodes; }
    // One map a code ({placeholder, createdAt, code, referralCount, earningRate, discount}); five placeholders
    // while the codes are not loaded.
    [[nodiscard]] QVariantList codeRows() const;
    [[nodiscard]] double openTotal() const { return m_unrealized.value_or(0); }
    [[nodiscard]] double totalEarned() const { return m_historyTotal.value_or(0); }

    [[nodiscard]] bool settledLoaded() const { return m_realized.has_value(); }
    [[nodiscard]] int settledCount() const { return m_realized ? static_cast<int>(m_realized->size()) : 0; }
    // The settled earnings of the current page ({placeholder, row, lastSettled, code, fees}); five placeholders
    // while they are not loaded.
    [[nodiscard]] QVariantList settledRows() const;
    [[nodiscard]] int page() const { return m_page; }
    [[nodiscard]] int pageCount() const;
    [[nodiscard]] bool canPrevious() const { return m_page > 1; }
    [[nodiscard]] bool canNext() const { return m_page < pageCount(); }
    Q_INVOKABLE void previousPage();
    Q_INVOKABLE void nextPage();

    // Steps of 10, kept between 10 and the maximum.
    Q_INVOKABLE void increaseEarningRate();
    Q_INVOKABLE void decreaseEarningRate();

    // Clears everything, then loads codes, settled and open earnings and the history at the same time.
    QCoro::Task<> getInitialData();
    Q_INVOKABLE void loadInitialData();
    // Registers the current code with its split; the error text, none on success.
    QCoro::Task<std::optional<QString>> createCode();
    // Moves the unrealized earnings into the realized ones; the error text, none on success.
    QCoro::Task<std::optional<QString>> settleEarnings();
    QCoro::Task<> loadCodes();
    QCoro::Task<> loadEarnings();

    // The loaded data and the page go; the code, the split and the tab stay.
    void clearData();
    // The page went: back to the summary tab with nothing loaded.
    void setDefault() override;
    // A sign-out or another user: also the link of the last registered code goes.
    void resetAccount();

private:
    static QCoro::Task<> loadUnrealized(QPointer<ReferralViewModel> self);
    static QCoro::Task<> loadRealized(QPointer<ReferralViewModel> self);
    static QCoro::Task<> loadHistory(QPointer<ReferralViewModel> self);
    static QCoro::Task<> loadCodeList(QPointer<ReferralViewModel> self);
    [[nodiscard]] std::shared_ptr<IReferralService> service();
    [[nodiscard]] QString drawCode() const;

    Dependencies m_deps;
    QString m_code;
    QString m_createdCode;
    int m_earningRate = 0;
    int m_tabIndex = 0;
    int m_page = 1;
    bool m_isDataLoaded = false;
    std::optional<double> m_unrealized;
    std::optional<double> m_historyTotal;
    std::optional<boost::json::array> m_codes;
    std::optional<boost::json::array> m_realized;
};

} // namespace mirvex
