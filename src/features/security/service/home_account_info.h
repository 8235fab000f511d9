#pragma once

#include "features/security/service/i_account_info.h"

#include <memory>

namespace mirvex {

class AccountStore;

// The signed-in user's record as the home shell holds it. Switching two-factor authentication goes through the
// home view model, so that every page sees it.
class HomeAccountInfo : public IAccountInfo
{
public:
    explicit HomeAccountInfo(std::shared_ptr<AccountStore> account);

    [[nodiscard]] QString email() const override;
    [[nodiscard]] bool otpEnabled() const override;
    void setOtpEnabled(bool enabled) override;

private:
    std::shared_ptr<AccountStore> m_account;
};

} // namespace mirvex
