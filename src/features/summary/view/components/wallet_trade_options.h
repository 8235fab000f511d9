#pragma once

#include "features/home/model/catalogue_lookups.h"
#include "features/home/model/constant_records.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace mirvex {

// Where a coin can be traded: the pairs it is the base of (else the pairs that quote it against the kit's base
// coin), and the quick-trade entries that name it.
struct TradeOptions
{
    QList<ConstantPair> pairs;
    QList<QuickTradeItem> items;
    // Pair codes, then quick-trade symbols, without repeats.
    QStringList options;

    [[nodiscard]] bool enabled() const { return !pairs.isEmpty() || !items.isEmpty(); }
    [[nodiscard]] static TradeOptions of(const GetConstantsResponse& catalogue, const QString& code,
                                         const LookupContext& context);
    // A pair wins over a quick-trade entry of the same name.
    struct Target
    {
        std::optional<ConstantPair> pair;
        std::optional<QuickTradeItem> item;
    };
    [[nodiscard]] Target targetOf(const QString& option) const;
    // A single option's target: the first pair, else the first entry.
    [[nodiscard]] Target singleTarget() const;
};

// The trade control of a coin's row, as QML reads it.
class WalletTradeOptions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString coinCode READ coinCode WRITE setCoinCode NOTIFY changed FINAL)
    Q_PROPERTY(QStringList options READ options NOTIFY changed FINAL)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed FINAL)

public:
    explicit WalletTradeOptions(QObject* parent = nullptr);

    [[nodiscard]] QString coinCode() const { return m_code; }
    void setCoinCode(const QString& code);
    [[nodiscard]] QStringList options() const { return m_options.options; }
    [[nodiscard]] bool enabled() const { return m_options.enabled(); }

    // The coin whose icon stands beside an option: the part before the first "-", else before the first "/".
    Q_INVOKABLE [[nodiscard]] QString iconCoin(const QString& option) const;
    Q_INVOKABLE [[nodiscard]] QString iconLogo(const QString& option) const;
    Q_INVOKABLE void choose(const QString& option, bool desktop);
    Q_INVOKABLE void chooseSingle(bool desktop);

    static void navigate(const TradeOptions::Target& target, bool desktop);

Q_SIGNALS:
    void changed();

private:
    void refresh();

    QString m_code;
    TradeOptions m_options;
};

} // namespace mirvex
