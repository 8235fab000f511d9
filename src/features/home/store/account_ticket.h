#pragma once

#include "features/home/store/account_store.h"

#include <QPointer>

#include <memory>

namespace mirvex {

// Taken when an account request starts and asked after each await: the answer is applied only while the account
// it was sent for is still the one signed in.
class AccountTicket
{
public:
    // Under the registry's account store; without one nothing is account-scoped and the ticket always holds.
    [[nodiscard]] static AccountTicket current() { return AccountTicket(DI::safeGetI<AccountStore>().get()); }

    explicit AccountTicket(const AccountStore* store) : m_store(store), m_bound(store != nullptr)
    {
        if (store)
            m_epoch = store->epoch();
    }

    [[nodiscard]] bool holds() const { return !m_bound || (m_store && m_store->epoch() == m_epoch); }

private:
    QPointer<const AccountStore> m_store;
    bool m_bound = false;
    quint64 m_epoch = 0;
};

} // namespace mirvex
