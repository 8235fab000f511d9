#pragma once

#include "features/wallet/service/i_wallet_service.h"

#include <memory>
#include <optional>

namespace mirvex {

class INetworkManager;

// The wallet's calls on the HTTP layer: the exchange's API, and the edition's plug-in host for national currency.
class WalletService : public IWalletService
{
public:
    explicit WalletService(std::shared_ptr<INetworkManager> network);

    // The edition's national-currency plug-in: "irt-fiat" for Orun, else "dop-fiat".
    [[nodiscard]] static QString fiatCoin();
    [[nodiscard]] static QString depositFiatPath();
    [[nodiscard]] static QString withdrawFiatPath();

    QCoro::Task<ResponseModel<WithdrawResponse>> requestWithdraw(WithdrawRequest request) override;
    QCoro::Task<ResponseModel<WithdrawResponse>> withdrawFiat(WithdrawRequest request) override;
    QCoro::Task<ResponseModel<DepositFiatResponse>> depositFiat(DepositFiatRequest request) override;
    QCoro::Task<ResponseModel<CreateJibitVandarId>> createJibitId() override;
    QCoro::Task<ResponseModel<CreateJibitVandarId>> createVandarId() override;
    QCoro::Task<ResponseModel<MaxWithdrawalResponse>> maxWithdrawal(QString currency, QString network) override;
    QCoro::Task<ResponseModel<AnyModel>> generateWallet(QString crypto, std::optional<QString> network) override;
    QCoro::Task<ResponseModel<AnyModel>> estimateDust(QStringList assets) override;
    QCoro::Task<ResponseModel<AnyModel>> orderDust(QStringList assets) override;
    QCoro::Task<ResponseModel<AddressBookResponse>> getAddressBook() override;
    QCoro::Task<ResponseModel<AddressBookResponse>> updateAddress(AddressBookResponse book) override;
    QCoro::Task<ResponseModel<BalanceHistoryResponse>> getBalanceHistory(QDateTime start, QDateTime end,
                                                                         std::optional<int> limit = {}) override;
    QCoro::Task<ResponseModel<BalancePLResponse>> getBalancePl(std::optional<int> period = {}) override;

private:
    // The plug-in host, read once: the edition does not change while the process runs.
    [[nodiscard]] QString pluginBaseUrl();

    std::shared_ptr<INetworkManager> m_network;
    std::optional<QString> m_pluginBaseUrl;
};

} // namespace mirvex
