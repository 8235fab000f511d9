#pragma once

#include "features/home/store/account_store.h"

#include <QObject>

#include <functional>

namespace mirvex {

// Runs `reset` while `receiver` lives whenever the account changes: at sign-out, and when the record of another user
// takes the place of the one seen before (a new sign-in without a sign-out between them).
inline void resetWithAccount(AccountStore& account, QObject* receiver, std::function<void()> reset)
{
    QObject::connect(&account, &AccountStore::epochChanged, receiver, [reset] { reset(); });
}

} // namespace mirvex
