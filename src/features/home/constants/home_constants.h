#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Which exchange edition this build serves, the desktop drawer and top-tab tables, and the stream's fixed texts.
namespace mirvex {

class HomeConstants
{
public:
    HomeConstants() = delete;

    // Edition tests on an APP_NAME value; only the Mirvex test ignores case. No name: all false.
    [[nodiscard]] static bool isMirvexName(const std::optional<QString>& appName);
    [[nodiscard]] static bool isParluneName(const std::optional<QString>& appName);
    [[nodiscard]] static bool isOrunName(const std::optional<QString>& appName);
    [[nodiscard]] static bool isLumenfoldName(const std::optional<QString>& appName);

    // The same tests on the loaded environment file, read on every call (throws before the file is loaded).
    [[nodiscard]] static bool isMirvex();
    [[nodiscard]] static bool isParlune();
    [[nodiscard]] static bool isOrun();
    [[nodiscard]] static bool isLumenfold();
    // CREDIT_CARD_PLUGIN is present, whatever its value.
    [[nodiscard]] static bool hasCreditCard();

    // The tables for a given card-purchase and edition state.
    [[nodiscard]] static QString creditCardTabTextFor(bool parlune);
    [[nodiscard]] static QStringList tabKeysFor(bool creditCard, bool parlune);
    [[nodiscard]] static QStringList tabIconKeysFor(bool creditCard);
    [[nodiscard]] static QStringList barTabTextsFor(bool creditCard, bool parlune);

    // The tables of this process: computed from the environment at their first use and kept.
    [[nodiscard]] static const QString& creditCardTabText();
    [[nodiscard]] static const QStringList& tabKeys();
    // IconKeys names, in drawer order.
    [[nodiscard]] static const QStringList& tabIconKeys();
    [[nodiscard]] static const QStringList& barTabTexts();

    // The keep-alive frame: {"op":"ping"}.
    [[nodiscard]] static const QString& pingJson();
    [[nodiscard]] static QString baseStreamUrl();
};

} // namespace mirvex
