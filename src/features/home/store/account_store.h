#pragma once

#include "features/home/model/tier_records.h"
#include "features/home/model/user_record.h"

#include <QObject>

#include <optional>

namespace mirvex {

// The signed-in account as this run knows it: whether a sign-in was entered, the user and the invite figures.
// One object per registry; a sign-out resets it.
class AccountStore : public QObject
{
    Q_OBJECT
public:
    explicit AccountStore(QObject* parent = nullptr) : QObject(parent) {}

    // Set when a sign-in starts, cleared by the guest entry and by a sign-out.
    [[nodiscard]] bool isLoggedIn() const { return m_loggedIn; }
    [[nodiscard]] const std::optional<GetUserResponse>& user() const { return m_user; }
    [[nodiscard]] const std::optional<GetUserAffiliationResponse>& affiliation() const { return m_affiliation; }
    // Changes whenever the account behind this store changes (sign-out, another user's record): an answer to a
    // request started under an older epoch belongs to someone else and is dropped.
    [[nodiscard]] quint64 epoch() const { return m_epoch; }

    void setLoggedIn(bool value);
    void setUser(std::optional<GetUserResponse> user);
    void setAffiliation(std::optional<GetUserAffiliationResponse> affiliation);
    // Forgets the account (sign-out); holders of account data listen to accountCleared.
    void reset();

    // The id, else the e-mail, of a user record; empty for none.
    [[nodiscard]] static QString identityOf(const std::optional<GetUserResponse>& user);

Q_SIGNALS:
    void loggedInChanged();
    void userChanged();
    void affiliationChanged();
    void accountCleared();
    void epochChanged();

private:
    // A stored session starts the app signed in without the sign-in screen.
    bool m_loggedIn = true;
    std::optional<GetUserResponse> m_user;
    std::optional<GetUserAffiliationResponse> m_affiliation;
    quint64 m_epoch = 0;
};

} // namespace mirvex

#include "core/managers/di/di.h"
MIRVEX_DI_NAME(mirvex::AccountStore)
