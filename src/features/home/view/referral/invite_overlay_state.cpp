/*
 * Reads the referral link and the sign-ups from the home view model's account on each call, keeps
 * no copy of them, and passes the view model's changed signal on so that bindings read again.
 */
#include "features/home/view/referral/invite_overlay_state.h"

#include "core/constants/network_constants.h"
#include "core/helpers/date_extensions.h"
#include "core/providers/provider_list.h"
#include "features/home/view_model/home_view_model.h"

#include <QVariantMap>

namespace mirvex {

InviteOverlayState::InviteOverlayState(QObject* parent)
    : InviteOverlayState(ProviderList::instance().get<HomeViewModel>(), parent)
{}

InviteOverlayState::InviteOverlayState(HomeViewModel* home, QObject* parent) : QObject(parent), m_home(home)
{
    if (m_home)
        connect(m_home, &HomeViewModel::changed, this, &InviteOverlayState::changed);
}

QString InviteOverlayState::link() const
{
    QString code;
    // A missing view model, user or code leaves the code empty, and the link is then the prefix
    // alone.
    if (m_home && m_home->account().user() && m_home->account().user()->affiliationCode)
        code = *m_home->account().user()->affiliationCode;
    return NetworkConstants::referralLinkPrefix() + code;
}

bool InviteOverlayState::loaded() const
{
    // count() and entries() ask this first, which is what allows them to dereference the view
    // model and the optional answer.
    return m_home && m_home->account().affiliation().has_value();
}

int InviteOverlayState::count() const
{
    if (!loaded())
        return 0;
    return static_cast<int>(m_home->account().affiliation()->count.value_or(0));
}

QVariantList InviteOverlayState::entries() const
{
    QVariantList out;
    if (!loaded())
        return out;
    for (const InviteFriendData& entry : m_home->account().affiliation()->data) {
        const QString email =
            entry.user && entry.user->email && !entry.user->email->isEmpty() ? *entry.user->email : QStringLiteral("-");
        const QString time = entry.createdAt ? convertDefault(entry.createdAt) : QStringLiteral("-");
        out.append(QVariantMap{{QStringLiteral("email"), email}, {QStringLiteral("time"), time}});
    }
    return out;
}

QStringList InviteOverlayState::splitCountText(const QString& text)
{
    const qsizetype open = text.indexOf(QLatin1Char('{'));
    const qsizetype close = text.indexOf(QLatin1Char('}'));
    // "Joined: {n} users" has its marks at 8 and 10 and gives "Joined: " and " users". A "}" ahead
    // of the first "{" counts as no placeholder.
    if (open < 0 || close < open)
        return {text, QString()};
    return {text.left(open), text.mid(close + 1)};
}

} // namespace mirvex
