#pragma once

#include "core/base/base_view_model.h"
#include "core/managers/network/response_model.h"
#include "core/providers/provider_list.h"
#include "features/home/model/balance_records.h"
#include "features/home/model/constant_records.h"
#include "features/pro_trade/model/order_models.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace mirvex {

class IWalletService;

// The small-balance conversion: the dust coins of the wallet, the ticked ones, and the estimate and conversion
// calls with their last answers.
class WalletDusterViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(WalletDusterViewModel)
    Q_PROPERTY(QStringList selectedCoins READ selectedCoins NOTIFY changed FINAL)
    // False while the USDT or base-coin prices are missing.
    Q_PROPERTY(bool dustReady READ dustReady NOTIFY changed FINAL)
    // Per dust coin: {code, name, logo, amountText}.
    Q_PROPERTY(QVariantList dustRows READ dustRows NOTIFY changed FINAL)
    Q_PROPERTY(QString estimatedValueText READ estimatedValueText NOTIFY changed FINAL)
    Q_PROPERTY(QString baseCoinCode READ baseCoinCode NOTIFY changed FINAL)
    Q_PROPERTY(QString baseCoinName READ baseCoinName NOTIFY changed FINAL)
    Q_PROPERTY(QString estimateTotalText READ estimateTotalText NOTIFY changed FINAL)
    Q_PROPERTY(QString receivedTotalText READ receivedTotalText NOTIFY changed FINAL)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged FINAL)

public:
    struct Dependencies
    {
        std::shared_ptr<IWalletService> service; // the registry's when empty
    };

    // What the wallet holds that decides the dust list.
    struct WalletInputs
    {
        QList<WalletData> balances;
        std::optional<QList<SinglePriceResponse>> usdtPrices;
        std::optional<QList<SinglePriceResponse>> baseCurrencyPrices;
        std::optional<QString> baseCoin;
        QList<ConstantCoin> coins;

        bool operator==(const WalletInputs&) const = default;
    };

    explicit WalletDusterViewModel(Dependencies dependencies, QObject* parent = nullptr);
    ~WalletDusterViewModel() override;

    // Empties the selection without notifying.
    Q_INVOKABLE void setDefault() override;
    Q_INVOKABLE void addDust(const QString& code);
    Q_INVOKABLE void removeDust(const QString& code);
    Q_INVOKABLE [[nodiscard]] bool isSelected(const QString& code) const { return m_selected.contains(code); }

    // Error text, none on success.
    QCoro::Task<std::optional<QString>> estimateDust();
    QCoro::Task<std::optional<QString>> orderDust();
    // QML: the convert button and the dialog's confirm; each ends with its finished signal.
    Q_INVOKABLE void startEstimate();
    Q_INVOKABLE void startOrder();

    void updateWallet(WalletInputs inputs);

    [[nodiscard]] QStringList selectedCoins() const { return m_selected; }
    [[nodiscard]] bool dustReady() const { return m_dust.has_value(); }
    // None while the prices are loading.
    [[nodiscard]] const std::optional<QList<WalletData>>& dust() const { return m_dust; }
    [[nodiscard]] QVariantList dustRows() const;
    [[nodiscard]] QString estimatedValueText() const;
    [[nodiscard]] QString baseCoinCode() const;
    [[nodiscard]] QString baseCoinName() const;
    [[nodiscard]] const std::optional<QString>& kitBaseCoin() const { return m_wallet.baseCoin; }
    // What the convert button opens after a good estimate; completes when that closes.
    void setConvertDialog(std::function<QCoro::Task<bool>(WalletDusterViewModel*)> open)
    {
        m_convertDialog = std::move(open);
    }
    [[nodiscard]] const std::optional<AnyModel>& estimateResponse() const { return m_estimate; }
    [[nodiscard]] const std::optional<AnyModel>& orderResponse() const { return m_order; }
    // Σ quoteSize of the estimate and Σ price × size of the conversion, in the base coin.
    [[nodiscard]] double estimateTotal() const;
    [[nodiscard]] double receivedTotal() const;
    [[nodiscard]] QString estimateTotalText() const;
    [[nodiscard]] QString receivedTotalText() const;
    // "<amount> <BASE>", the amount alone when the catalogue lacks the base coin.
    [[nodiscard]] QString formattedTotalDust(double value) const;
    [[nodiscard]] bool running() const { return m_running; }

Q_SIGNALS:
    void estimateFinished(bool ok);
    void orderFinished(bool ok);
    void runningChanged();

protected:
    QCoro::Task<> initViewModel() override;

private:
    QCoro::Task<> runEstimate();
    QCoro::Task<> runOrder();
    [[nodiscard]] std::shared_ptr<IWalletService> service();
    // The ticked coins that are still dust, in ticking order.
    [[nodiscard]] QStringList assetsToSend() const;
    [[nodiscard]] const ConstantCoin* baseCoin() const;
    void setRunning(bool running);

    Dependencies m_deps;
    WalletInputs m_wallet;
    std::optional<QList<WalletData>> m_dust;
    QStringList m_selected;
    std::optional<AnyModel> m_estimate;
    std::optional<AnyModel> m_order;
    bool m_running = false;
    std::function<QCoro::Task<bool>(WalletDusterViewModel*)> m_convertDialog;
};

} // namespace mirvex
