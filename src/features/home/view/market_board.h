#pragma once

#include "features/home/view/favourites_model.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

class HomeViewModel;
struct ConstantPair;

// What the desktop top bar and the market selector show of the home view model: the selected pair's ticker, the
// favourites row, and the market menu's quote chips and rows under the quote filter and the search text. Rebuilt
// on every notification of the home view model.
class MarketBoard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // {code, pairCode, price, change, hasPrice, pairId}; empty without a ticker of the selected pair.
    Q_PROPERTY(QVariantMap current READ current NOTIFY changed FINAL)
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY changed FINAL)
    Q_PROPERTY(QString currentCode READ currentCode NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList favourites READ favourites NOTIFY changed FINAL)
    // The same favourites as a list model that changes only the rows a notification changed.
    Q_PROPERTY(mirvex::FavouritesModel* favouritesModel READ favouritesModel CONSTANT FINAL)
    Q_PROPERTY(QStringList quotes READ quotes NOTIFY changed FINAL)
    // Empty: every quote ("all").
    Q_PROPERTY(QString quoteFilter READ quoteFilter WRITE setQuoteFilter NOTIFY changed FINAL)
    // {pairId, code, title, change, fav, coinIcon}, in catalogue order. Each read builds the whole list, and the
    // script engine holds each copy until its next collection: read it only while the rows are shown.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed FINAL)
    // How many rows `rows` holds, without building them.
    Q_PROPERTY(int rowCount READ rowCount NOTIFY changed FINAL)
public:
    explicit MarketBoard(QObject* parent = nullptr);
    // Tests: a given view model.
    explicit MarketBoard(HomeViewModel* home, QObject* parent = nullptr);

    [[nodiscard]] QVariantMap current() const;
    [[nodiscard]] bool hasCurrent() const { return !current().isEmpty(); }
    [[nodiscard]] QString currentCode() const { return current().value(QStringLiteral("code")).toString(); }
    [[nodiscard]] QVariantList favourites() const;
    [[nodiscard]] FavouritesModel* favouritesModel() const { return m_favourites; }
    [[nodiscard]] QStringList quotes() const;
    [[nodiscard]] QString quoteFilter() const { return m_quoteFilter; }
    void setQuoteFilter(const QString& quote);
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] int rowCount() const;

    // "+1.25%" / "-0.40%": the change as the percent items show it.
    [[nodiscard]] static QString percentText(double change);

Q_SIGNALS:
    void changed();

private:
    // A trade moved that pair's ticker: redone only when it is a favourite or the selected pair.
    void followTicker(const QString& pair);
    [[nodiscard]] bool showsPair(const QString& pair) const;
    [[nodiscard]] HomeViewModel* home() const;
    [[nodiscard]] bool passesQuoteFilter(const ConstantPair& pair) const;

    QPointer<HomeViewModel> m_home;
    FavouritesModel* m_favourites;
    QString m_quoteFilter;
};

} // namespace mirvex
