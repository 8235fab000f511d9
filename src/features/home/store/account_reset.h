#pragma once

#include "features/home/store/account_store.h"

#include <QObject>

#include <functional>
#include <memory>

namespace mirvex {

// Runs `reset` while `receiver` lives: when the account is signed out, and when the record of another user takes
// the place of the one seen before (a new sign-in without a sign-out between them).
inline void resetWithAccount(AccountStore& account, QObject* receiver, std::function<void()> reset)
{
    const auto identityOf = [](const AccountStore& store) {
        const auto& user = store.user();
        if (!user)
            return QString();
        if (user->id)
            return QString::number(*user->id);
        return user->email.value_or(QString());
    };
    auto seen = std::make_shared<QString>(identityOf(account));
    QObject::connect(&account, &AccountStore::accountCleared, receiver, [seen, reset] {
        seen->clear();
        reset();
    });
    QObject::connect(&account, &AccountStore::userChanged, receiver, [&account, seen, reset, identityOf] {
        const QString identity = identityOf(account);
        if (identity.isEmpty())
            return;
        const bool other = !seen->isEmpty() && *seen != identity;
        *seen = identity;
        if (other)
            reset();
    });
}

} // namespace mirvex
