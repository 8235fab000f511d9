#include "features/home/view_model/home_view_model.h"

#include "core/providers/theme_provider.h"

namespace mirvex {

namespace {

struct Catalogue
{
    QList<ConstantPair> pairs;
    QStringList pinnedMarkets;
};

Catalogue& catalogue()
{
    static Catalogue c;
    return c;
}

bool& loggedIn()
{
    static bool value = false;
    return value;
}

} // namespace

HomeViewModel::HomeViewModel(QObject* parent) : BaseViewModel(parent) {}

bool HomeViewModel::isLoggedIn()
{
    return loggedIn();
}

void HomeViewModel::setIsLoggedIn(bool value)
{
    loggedIn() = value;
}

const QList<ConstantPair>& HomeViewModel::pairs()
{
    return catalogue().pairs;
}

const QStringList& HomeViewModel::pinnedMarkets()
{
    return catalogue().pinnedMarkets;
}

void HomeViewModel::setCatalogue(QList<ConstantPair> pairs, QStringList pinnedMarkets)
{
    catalogue() = Catalogue{std::move(pairs), std::move(pinnedMarkets)};
}

void HomeViewModel::selectPair(int pairId)
{
    setQuickTradeShown(false);
    if (m_selectedPairId != pairId) {
        m_selectedPairId = pairId;
        Q_EMIT selectedPairIdChanged();
    }
    reloadState();
}

void HomeViewModel::openQuickTrade()
{
    const auto kit = ThemeProvider::kits();
    if (!kit || !kit->features.quickTrade.value_or(false))
        return;
    if (m_selectedPairId != -1) {
        m_selectedPairId = -1;
        Q_EMIT selectedPairIdChanged();
    }
    setQuickTradeShown(true);
    reloadState();
}

void HomeViewModel::setQuickTradeShown(bool value)
{
    if (m_quickTradeShown == value)
        return;
    m_quickTradeShown = value;
    Q_EMIT quickTradeShownChanged();
}

void HomeViewModel::changeShowInviteDialog(bool value)
{
    if (m_showInviteDialog == value)
        return;
    m_showInviteDialog = value;
    Q_EMIT showInviteDialogChanged();
}

void HomeViewModel::changeShowLocalAuthDialog(bool value)
{
    if (m_showLocalAuthDialog == value)
        return;
    m_showLocalAuthDialog = value;
    Q_EMIT showLocalAuthDialogChanged();
}

} // namespace mirvex
