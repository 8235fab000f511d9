/*
 * Turns two environment values, APP_NAME and CREDIT_CARD_PLUGIN, into edition flags and into the
 * ordered key lists for the tabs. The name tests and the functions ending in "For" work from their
 * arguments alone, while their argument-free counterparts read the environment and pass the result
 * on. The argument-free table getters keep their first result in a function-local static, so the
 * environment has to be loaded before they are called, and a later change to it no longer shows in
 * them.
 */
#include "features/home/constants/home_constants.h"

#include "core/constants/network_constants.h"
#include "core/managers/env/env.h"

#include <boost/json.hpp>

namespace mirvex {

namespace {

std::optional<QString> appName()
{
    return Env::instance().maybeGet(QStringLiteral("APP_NAME"));
}

} // namespace

bool HomeConstants::isMirvexName(const std::optional<QString>& name)
{
    // The needle has to stay lower case because the name is lowered first; as a substring test it
    // also accepts a longer name such as "Mirvex Pro".
    return name && name->toLower().contains(QLatin1String("mirvex"));
}

bool HomeConstants::isParluneName(const std::optional<QString>& name)
{
    return name && name->contains(QLatin1String("Parlune"));
}

bool HomeConstants::isOrunName(const std::optional<QString>& name)
{
    return name && name->contains(QLatin1String("Orun"));
}

bool HomeConstants::isLumenfoldName(const std::optional<QString>& name)
{
    return name && name->contains(QLatin1String("Lumenfold"));
}

bool HomeConstants::isMirvex()
{
    return isMirvexName(appName());
}

bool HomeConstants::isParlune()
{
    return isParluneName(appName());
}

bool HomeConstants::isOrun()
{
    return isOrunName(appName());
}

bool HomeConstants::isLumenfold()
{
    return isLumenfoldName(appName());
}

bool HomeConstants::hasCreditCard()
{
    return Env::instance().maybeGet(QStringLiteral("CREDIT_CARD_PLUGIN")).has_value();
}

QString HomeConstants::creditCardTabTextFor(bool parlune)
{
    return parlune ? QStringLiteral("BUY_CRYPTO") : QStringLiteral("CREDIT_CARD");
}

QStringList HomeConstants::tabKeysFor(bool creditCard, bool parlune)
{
    QStringList keys{QStringLiteral("accounts_tab_summary"),      QStringLiteral("accounts_tab_wallet"),
                     QStringLiteral("accounts_tab_history"),      QStringLiteral("accounts_TAB_SECURITY"),
                     QStringLiteral("accounts_tab_verification"), QStringLiteral("accounts_tab_settings")};
    // The card entry sits at index 6, between settings and help. tabIconKeysFor inserts its icon
    // at the same index, so both lists line up by position: 9 entries with the card, 8 without.
    if (creditCard)
        keys << creditCardTabTextFor(parlune);
    keys << QStringLiteral("help_text") << QStringLiteral("accounts_tab_signout");
    return keys;
}

QStringList HomeConstants::tabIconKeysFor(bool creditCard)
{
    QStringList keys{QStringLiteral("summaryTab"),  QStringLiteral("walletTab"), QStringLiteral("historyTab"),
                     QStringLiteral("securityTab"), QStringLiteral("verifyTab"), QStringLiteral("settingTab")};
    if (creditCard)
        keys << QStringLiteral("creditCard");
    keys << QStringLiteral("helpTab") << QStringLiteral("signoutTab");
    return keys;
}

QStringList HomeConstants::barTabTextsFor(bool creditCard, bool parlune)
{
    QStringList texts{QStringLiteral("accounts_tab_summary"), QStringLiteral("accounts_tab_assets"),
                      QStringLiteral("pro_trade"), QStringLiteral("quick_trade"), QStringLiteral("wallet_title")};
    // Here the card entry comes last, so the five fixed entries keep their indexes with or without
    // it.
    if (creditCard)
        texts << creditCardTabTextFor(parlune);
    return texts;
}

const QString& HomeConstants::creditCardTabText()
{
    // If the environment read throws, the static stays uninitialised and the next call tries
    // again.
    static const QString text = creditCardTabTextFor(isParlune());
    return text;
}

const QStringList& HomeConstants::tabKeys()
{
    static const QStringList keys = tabKeysFor(hasCreditCard(), isParlune());
    return keys;
}

const QStringList& HomeConstants::tabIconKeys()
{
    static const QStringList keys = tabIconKeysFor(hasCreditCard());
    return keys;
}

const QStringList& HomeConstants::barTabTexts()
{
    static const QStringList texts = barTabTextsFor(hasCreditCard(), isParlune());
    return texts;
}

const QString& HomeConstants::pingJson()
{
    static const QString text = QString::fromStdString(boost::json::serialize(boost::json::object{{"op", "ping"}}));
    return text;
}

QString HomeConstants::baseStreamUrl()
{
    return NetworkConstants::prodStreamUrl();
}

} // namespace mirvex
