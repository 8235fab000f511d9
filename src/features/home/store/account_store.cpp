#include "features/home/store/account_store.h"

namespace mirvex {

namespace {

// Records that both carry an id are told apart by it, else by their e-mails; records that cannot be compared (a
// partial record of the same session) count as the same account.
bool otherUser(const std::optional<GetUserResponse>& before, const std::optional<GetUserResponse>& after)
{
    if (!before || !after)
        return false;
    if (before->id && after->id)
        return *before->id != *after->id;
    if (before->email && after->email && !before->email->isEmpty() && !after->email->isEmpty())
        return before->email->compare(*after->email, Qt::CaseInsensitive) != 0;
    return false;
}

} // namespace

QString AccountStore::identityOf(const std::optional<GetUserResponse>& user)
{
    if (!user)
        return {};
    if (user->id)
        return QString::number(*user->id);
    return user->email.value_or(QString());
}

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
    const bool other = otherUser(m_user, user);
    m_user = std::move(user);
    // Another user's record replacing the current one is a change of account; a first record is not. The holders
    // reset before they hear of the new record.
    if (other) {
        ++m_epoch;
        Q_EMIT epochChanged();
    }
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
    // The epoch moves first so that whatever the signals below start runs under the new one.
    ++m_epoch;
    setLoggedIn(false);
    setUser(std::nullopt);
    setAffiliation(std::nullopt);
    Q_EMIT epochChanged();
    Q_EMIT accountCleared();
}

} // namespace mirvex
