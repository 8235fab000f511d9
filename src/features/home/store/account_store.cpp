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
    if (m_user == user)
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
