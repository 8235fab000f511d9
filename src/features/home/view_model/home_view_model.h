#pragma once

#include "core/base/base_view_model.h"
#include "core/providers/provider_list.h"
#include "features/home/model/constant_records.h"

#include <QList>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The home shell's state that the sign-in flows drive: the signed-in flag, the catalogue's pairs and pinned
// markets, the selected pair, and the home screen's invite and local-PIN dialogs.
class HomeViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    Q_PROPERTY(int selectedPairId READ selectedPairId NOTIFY selectedPairIdChanged)
    Q_PROPERTY(bool showInviteDialog READ showInviteDialog NOTIFY showInviteDialogChanged)
    Q_PROPERTY(bool showLocalAuthDialog READ showLocalAuthDialog NOTIFY showLocalAuthDialogChanged)
    Q_PROPERTY(bool quickTradeShown READ quickTradeShown NOTIFY quickTradeShownChanged)
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(HomeViewModel)
public:
    explicit HomeViewModel(QObject* parent);

    // Process-wide, read and not listened to: a sign-in sets it when it starts, the guest entry clears it.
    [[nodiscard]] static bool isLoggedIn();
    static void setIsLoggedIn(bool value);

    // The catalogue, process-wide and replaced as a whole by its load.
    [[nodiscard]] static const QList<ConstantPair>& pairs();
    [[nodiscard]] static const QStringList& pinnedMarkets();
    static void setCatalogue(QList<ConstantPair> pairs, QStringList pinnedMarkets);

    [[nodiscard]] int selectedPairId() const { return m_selectedPairId; }
    [[nodiscard]] bool showInviteDialog() const { return m_showInviteDialog; }
    [[nodiscard]] bool showLocalAuthDialog() const { return m_showLocalAuthDialog; }
    [[nodiscard]] bool quickTradeShown() const { return m_quickTradeShown; }

    // Makes the id the selected pair and shows the trading page.
    Q_INVOKABLE void selectPair(int pairId);
    // Shows quick trade with no pair selected, only while the kit's quick-trade feature is on.
    Q_INVOKABLE void openQuickTrade();
    Q_INVOKABLE void changeShowInviteDialog(bool value);
    Q_INVOKABLE void changeShowLocalAuthDialog(bool value);

Q_SIGNALS:
    void selectedPairIdChanged();
    void showInviteDialogChanged();
    void showLocalAuthDialogChanged();
    void quickTradeShownChanged();

private:
    void setQuickTradeShown(bool value);

    int m_selectedPairId = -1;
    bool m_showInviteDialog = false;
    bool m_showLocalAuthDialog = false;
    bool m_quickTradeShown = false;
};

} // namespace mirvex
