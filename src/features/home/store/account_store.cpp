#include "features/home/store/account_store.h"

namespace mirvex {

void AccountStore::setLoggedIn(bool value)
{
    if (m_loggedIn == value)
        return;
    m_loggedIn = value;
    Q_EMIT loggedInChanged();
}

void AccountStore::setUser(std::optional<GetUserResponse> user)
{
    // The record's equality leaves "meta" out; a new meta (an issued payment id) is still news.
    if (m_user == user && (!m_user || m_user->meta == user->meta))
        return;
    m_user = std::move(user);
    Q_EMIT userChanged();
}

void AccountStore::setAffiliation(std::optional<GetUserAffiliationResponse> affiliation)
{
    if (m_affiliation == affiliation)
        return;
    m_affiliation = std::move(affiliation);
    Q_EMIT affiliationChanged();
}

void AccountStore::reset()
{
    setLoggedIn(true);
    setUser(std::nullopt);
    setAffiliation(std::nullopt);
    Q_EMIT accountCleared();
}

} // namespace mirvex
