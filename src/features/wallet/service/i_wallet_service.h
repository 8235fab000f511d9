#pragma once

#include "core/managers/di/di.h"
#include "core/managers/network/response_model.h"
#include "features/wallet/model/address_book_records.h"
#include "features/wallet/model/balance_history_records.h"
#include "features/wallet/model/fiat_records.h"
#include "features/wallet/model/withdraw_records.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

#include <QCoro/QCoroTask>

namespace mirvex {

// The REST calls of balances, deposits, withdrawals and the national-currency plug-in. Feature view models reach
// it through the registry. No call here is ever sent twice: a withdrawal, a deposit or a payment id that timed out
// may have been carried out.
class IWalletService
{
public:
    virtual ~IWalletService() = default;

    virtual QCoro::Task<ResponseModel<WithdrawResponse>> requestWithdraw(WithdrawRequest request) = 0;
    virtual QCoro::Task<ResponseModel<WithdrawResponse>> withdrawFiat(WithdrawRequest request) = 0;
    virtual QCoro::Task<ResponseModel<DepositFiatResponse>> depositFiat(DepositFiatRequest request) = 0;
    virtual QCoro::Task<ResponseModel<CreateJibitVandarId>> createJibitId() = 0;
    virtual QCoro::Task<ResponseModel<CreateJibitVandarId>> createVandarId() = 0;
    // "network" is always sent, also empty.
    virtual QCoro::Task<ResponseModel<MaxWithdrawalResponse>> maxWithdrawal(QString currency, QString network) = 0;
    // A new deposit address; "network" only when given and not empty. The answer's "address" is the address.
    virtual QCoro::Task<ResponseModel<AnyModel>> generateWallet(QString crypto, std::optional<QString> network) = 0;
    // The dust calls answer a list, found under "list".
    virtual QCoro::Task<ResponseModel<AnyModel>> estimateDust(QStringList assets) = 0;
    virtual QCoro::Task<ResponseModel<AnyModel>> orderDust(QStringList assets) = 0;
    virtual QCoro::Task<ResponseModel<AddressBookResponse>> getAddressBook() = 0;
    // Replaces the whole book with `book`'s entries; the answer is the book as stored.
    virtual QCoro::Task<ResponseModel<AddressBookResponse>> updateAddress(AddressBookResponse book) = 0;
    // The balance snapshots between two instants, newest first; "limit" only when given.
    virtual QCoro::Task<ResponseModel<BalanceHistoryResponse>> getBalanceHistory(QDateTime /*start*/, QDateTime /*end*/,
                                                                                 std::optional<int> /*limit*/ = {})
    {
        co_return unsupported<BalanceHistoryResponse>();
    }
    // The profit and loss per period; "period" (days) only when given, else every period.
    virtual QCoro::Task<ResponseModel<BalancePLResponse>> getBalancePl(std::optional<int> /*period*/ = {})
    {
        co_return unsupported<BalancePLResponse>();
    }

protected:
    // A wallet service without the balance history answers every such call with an error.
    template <class T> static ResponseModel<T> unsupported()
    {
        return ResponseModel<T>::failure(ErrorModel({}, QStringLiteral("Undetermined Error Message")));
    }
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IWalletService)
