/*
 * Declares the icon lookup shared by C++ and QML. C++ calls the static functions directly; QML
 * goes through the singleton's invokable wrappers, which turn plain arguments into the optional
 * ones of the static functions. Both read one process-wide icon map that setIcons() replaces, so a
 * result is a snapshot and has to be asked for again after iconsChanged. QML does that by reading
 * the revision property in the same binding as the lookup.
 */
#pragma once

#include "core/base/base_model.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// Forward declarations are enough here because create() takes the engines only as pointers.
class QQmlEngine;
class QJSEngine;

namespace mirvex {

// Named icons that the kit may replace per theme. Each has a kit key and a built-in asset path (relative to the
// static image assets) or web address. The icon map is the one of the current theme, set at every theme change.
class IconKeys : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int revision READ revision NOTIFY iconsChanged FINAL)
public:
    // Creates the object at the first call; later calls return the same pointer. Callers must not
    // delete it.
    static IconKeys* instance();
    static IconKeys* create(QQmlEngine*, QJSEngine*);

    // Replaces the icon map with a copy of the given one.
    static void setIcons(const json::object& icons);

    // The icon of the key: a built-in coin icon first, then a non-empty kit text, else the default.
    [[nodiscard]] static QString keyHelper(const QString& key, const QString& defaultValue);

    // Without a default path an unknown coin gives an empty string. The letter case of the code
    // does not matter, as it is raised to capitals before the search.
    [[nodiscard]] static QString coinIcon(const QString& code,
                                          const std::optional<QString>& defaultPath = std::nullopt);
    [[nodiscard]] static QString phoneFlagIcon(const QString& isoCode);
    // An empty optional for the level means level 1, and a missing or empty icon means the
    // built-in image of that level. A level that is given is used as it stands, even 0.
    [[nodiscard]] static QString tierIcon(std::optional<int> level, const std::optional<QString>& icon);
    // The step counts from 0, so the first of the five pictures is step 0.
    [[nodiscard]] static QString tutorialSteps(int step);

    // The getter names of the named icons, in table order.
    [[nodiscard]] static QStringList namedGetters();
    // QML: a named icon by its getter name ("logo", "copyIcon"); "" for an unknown name.
    Q_INVOKABLE QString named(const QString& getter) const;
    // QML passes plain strings, so an empty path stands for "no default" and is turned into an
    // empty optional.
    Q_INVOKABLE QString coin(const QString& code, const QString& defaultPath = {}) const
    {
        return coinIcon(code, defaultPath.isEmpty() ? std::nullopt : std::optional<QString>(defaultPath));
    }
    Q_INVOKABLE QString phoneFlag(const QString& isoCode) const { return phoneFlagIcon(isoCode); }
    // A level of 0 or below counts as unknown and becomes level 1 in tierIcon(): tier(0) asks for
    // LEVEL_ACCOUNT_ICON_1, tier(3) for LEVEL_ACCOUNT_ICON_3.
    Q_INVOKABLE QString tier(int level, const QString& icon = {}) const
    {
        return tierIcon(level > 0 ? std::optional<int>(level) : std::nullopt, icon);
    }
    Q_INVOKABLE QString tutorial(int step) const { return tutorialSteps(step); }
    // The number itself means nothing to a reader. A QML binding that calls named() or coin() is
    // not re-run by a map change on its own; reading revision beside the call ties it to
    // iconsChanged.
    [[nodiscard]] int revision() const { return m_revision; }

    // The getters from here on are for C++; they are not invokable, and QML reaches the same rows
    // through named(). A new one needs its declaration here, its definition and a table row whose
    // position the definition uses.
    [[nodiscard]] static QString accountRecovery();
    [[nodiscard]] static QString apiKeyActive();
    [[nodiscard]] static QString apiKeyCreated();
    [[nodiscard]] static QString apiKeyGenerate();
    [[nodiscard]] static QString apiKeyRevoked();
    [[nodiscard]] static QString appInfo();
    [[nodiscard]] static QString assetsScreen();
    [[nodiscard]] static QString bitcoinWalletIcon();
    [[nodiscard]] static QString blueQuestion();
    [[nodiscard]] static QString cancelCrossActive();
    [[nodiscard]] static QString cancelOrders();
    [[nodiscard]] static QString cancelWithdraw();
    [[nodiscard]] static QString check();
    [[nodiscard]] static QString checkOrder();
    [[nodiscard]] static QString completeVerification();
    [[nodiscard]] static QString confirmEmail();
    [[nodiscard]] static QString connectLoadingIcon();
    [[nodiscard]] static QString convertDust();
    [[nodiscard]] static QString copyIcon();
    [[nodiscard]] static QString creditCard();
    [[nodiscard]] static QString darkBackground();
    [[nodiscard]] static QString dataDownload();
    [[nodiscard]] static QString depositCoin();
    [[nodiscard]] static QString depositCompleted();
    [[nodiscard]] static QString emailCode();
    [[nodiscard]] static QString expired();
    [[nodiscard]] static QString feesLimits();
    [[nodiscard]] static QString helpTab();
    [[nodiscard]] static QString historyTab();
    [[nodiscard]] static QString laptop();
    [[nodiscard]] static QString letter();
    [[nodiscard]] static QString lightBackground();
    [[nodiscard]] static QString loggedOut();
    [[nodiscard]] static QString logo();
    [[nodiscard]] static QString moonTheme();
    [[nodiscard]] static QString mustLogin();
    [[nodiscard]] static QString noActiveOrderIcon();
    [[nodiscard]] static QString noDepositIcon();
    [[nodiscard]] static QString noTradeIcon();
    [[nodiscard]] static QString noWithdrawalIcon();
    [[nodiscard]] static QString otpCode();
    [[nodiscard]] static QString otpKeysIcon();
    [[nodiscard]] static QString paperClip();
    [[nodiscard]] static QString parluneCreditCard();
    [[nodiscard]] static QString passwordReset();
    [[nodiscard]] static QString pendingTime();
    [[nodiscard]] static QString plusBlue();
    [[nodiscard]] static QString questionMark();
    [[nodiscard]] static QString quickTrade();
    [[nodiscard]] static QString quickTradeSuccessful();
    [[nodiscard]] static QString redWarning();
    [[nodiscard]] static QString referIcon();
    [[nodiscard]] static QString refreshIcon();
    [[nodiscard]] static QString revokeApiKey();
    [[nodiscard]] static QString rightIcon();
    [[nodiscard]] static QString riskManageWarning();
    [[nodiscard]] static QString search();
    [[nodiscard]] static QString secureIcon();
    [[nodiscard]] static QString securityTab();
    [[nodiscard]] static QString settingsAudioIcon();
    [[nodiscard]] static QString settingsChatIcon();
    [[nodiscard]] static QString settingsInterfaceIcon();
    [[nodiscard]] static QString settingsLanguageIcon();
    [[nodiscard]] static QString settingsNotificationIcon();
    [[nodiscard]] static QString settingTab();
    [[nodiscard]] static QString sidebarActiveTrade();
    [[nodiscard]] static QString sidebarQuickTrade();
    [[nodiscard]] static QString signoutTab();
    [[nodiscard]] static QString simplex();
    [[nodiscard]] static QString successBlack();
    [[nodiscard]] static QString successConvertDust();
    [[nodiscard]] static QString summaryTab();
    [[nodiscard]] static QString sunTheme();
    [[nodiscard]] static QString telegram();
    [[nodiscard]] static QString twoFAActive();
    [[nodiscard]] static QString twoFADeActive();
    [[nodiscard]] static QString userEmailUnverifiedIcon();
    [[nodiscard]] static QString userEmailVerifiedIcon();
    [[nodiscard]] static QString verificationAttention();
    [[nodiscard]] static QString verificationBank();
    [[nodiscard]] static QString verificationEmail();
    [[nodiscard]] static QString verificationIdentity();
    [[nodiscard]] static QString verificationNothing();
    [[nodiscard]] static QString verificationPhone();
    [[nodiscard]] static QString verifyTab();
    [[nodiscard]] static QString walletDeposit();
    [[nodiscard]] static QString walletDuster();
    [[nodiscard]] static QString walletTab();
    [[nodiscard]] static QString walletTrade();
    [[nodiscard]] static QString walletWithdraw();
    [[nodiscard]] static QString withdrawCoin();
    [[nodiscard]] static QString withdrawReview();

Q_SIGNALS:
    // Emitted by setIcons() at each call, even when the new map equals the old one, and after the
    // map and the revision have been updated.
    void iconsChanged();

private:
    // Private, so that no second object can be made from outside and the QML engine has to use
    // create().
    explicit IconKeys(QObject* parent = nullptr) : QObject(parent) {}
    // Hands out a writable reference and is therefore private: a change made past setIcons() would
    // leave the revision as it was and send no signal.
    static json::object& icons();
    // Starts at 0 and grows by one with each setIcons() call, so the first theme's map gives 1.
    int m_revision = 0;
};

} // namespace mirvex
