#pragma once

#include "core/managers/di/di.h"
#include "core/managers/network/response_model.h"
#include "features/wallet/model/address_book_records.h"
#include "features/wallet/model/fiat_records.h"
#include "features/wallet/model/withdraw_records.h"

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
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IWalletService)
