#pragma once

#include "features/history/view_model/history_view_model.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// What the history page and the session and login lists read of the app's one history view model: the rows of
// each list as the cells draw them (undefined while the list loads), the filters as the filter row shows them,
// and the actions of the title row, the filters and the rows.
class HistoryScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(mirvex::HistoryViewModel* viewModel READ viewModel CONSTANT FINAL)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged FINAL)
    Q_PROPERTY(int tabIndex READ tabIndex NOTIFY changed FINAL)
    Q_PROPERTY(int listType READ listType NOTIFY changed FINAL)
    Q_PROPERTY(int count READ count NOTIFY changed FINAL)
    Q_PROPERTY(int page READ page NOTIFY changed FINAL)
    Q_PROPERTY(QVariant trades READ trades NOTIFY changed FINAL)
    Q_PROPERTY(QVariant orders READ orders NOTIFY changed FINAL)
    Q_PROPERTY(QVariant deposits READ deposits NOTIFY changed FINAL)
    Q_PROPERTY(QVariant withdrawals READ withdrawals NOTIFY changed FINAL)
    Q_PROPERTY(QVariant sessions READ sessions NOTIFY changed FINAL)
    Q_PROPERTY(QVariant logins READ logins NOTIFY changed FINAL)
    Q_PROPERTY(int periodOption READ periodOption NOTIFY changed FINAL)
    Q_PROPERTY(bool hasRange READ hasRange NOTIFY changed FINAL)
    Q_PROPERTY(QDate rangeStart READ rangeStart NOTIFY changed FINAL)
    Q_PROPERTY(QDate rangeEnd READ rangeEnd NOTIFY changed FINAL)
    // "yyyy-MM-dd - yyyy-MM-dd" of the chosen range; empty without one.
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY changed FINAL)
    Q_PROPERTY(QString statusFilter READ statusFilter NOTIFY changed FINAL)
    Q_PROPERTY(QString assetFilter READ assetFilter NOTIFY changed FINAL)
    Q_PROPERTY(QString assetIcon READ assetIcon NOTIFY changed FINAL)
    Q_PROPERTY(QString pairFilter READ pairFilter NOTIFY changed FINAL)

public:
    // The list kinds, as HistoryListType numbers them.
    enum ListType
    {
        Trades,
        Orders,
        Deposits,
        Withdraws,
        Sessions,
        Logins
    };
    Q_ENUM(ListType)

    explicit HistoryScreenState(QObject* parent = nullptr);
    // A test or a bench hands its own view model in.
    explicit HistoryScreenState(HistoryViewModel* viewModel, QObject* parent = nullptr);
    ~HistoryScreenState() override;

    [[nodiscard]] HistoryViewModel* viewModel() const { return m_vm; }
    [[nodiscard]] bool signedIn() const;
    [[nodiscard]] int tabIndex() const { return m_vm ? m_vm->tabIndex() : 0; }
    [[nodiscard]] int listType() const { return m_vm ? static_cast<int>(m_vm->listType()) : 0; }
    [[nodiscard]] int count() const;
    [[nodiscard]] int page() const { return m_vm ? m_vm->page() : 1; }
    [[nodiscard]] QVariant trades() const;
    [[nodiscard]] QVariant orders() const;
    [[nodiscard]] QVariant deposits() const;
    [[nodiscard]] QVariant withdrawals() const;
    [[nodiscard]] QVariant sessions() const;
    [[nodiscard]] QVariant logins() const;
    [[nodiscard]] int periodOption() const { return m_vm ? m_vm->periodOption() : 0; }
    [[nodiscard]] bool hasRange() const { return m_vm && m_vm->dateRange().has_value(); }
    [[nodiscard]] QDate rangeStart() const;
    [[nodiscard]] QDate rangeEnd() const;
    [[nodiscard]] QString rangeText() const;
    // Date texts of the range picker: a day as "yyyy-MM-dd", a month as its long name and year.
    Q_INVOKABLE [[nodiscard]] static QString dayText(const QDateTime& day);
    Q_INVOKABLE [[nodiscard]] static QString monthText(int year, int month);
    [[nodiscard]] QString statusFilter() const;
    [[nodiscard]] QString assetFilter() const;
    [[nodiscard]] QString assetIcon() const;
    [[nodiscard]] QString pairFilter() const;

    // The history page is shown: its tabs drive the loads; signed in, the tab's list loads.
    Q_INVOKABLE void openHistory();
    // The page goes: filters, counts, page and tab back to their defaults.
    Q_INVOKABLE void closeHistory();
    // The security page's session (4) or login (5) list is shown: the view model serves it from the first page.
    Q_INVOKABLE void openSecurityList(int listType);
    Q_INVOKABLE void tabPressed(int index);

    Q_INVOKABLE void setPeriod(int option);
    Q_INVOKABLE void setRange(const QDate& start, const QDate& end);
    Q_INVOKABLE void chooseStatus(const QString& shown);
    Q_INVOKABLE void chooseAsset(const QString& name);
    Q_INVOKABLE void choosePair(const QString& shown);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void download(int listType);

    // The menus' entries (without the leading all entry) and their pictures.
    Q_INVOKABLE [[nodiscard]] QStringList statusItems(int listType) const;
    Q_INVOKABLE [[nodiscard]] QStringList assetItems() const;
    Q_INVOKABLE [[nodiscard]] QStringList assetIcons() const;
    Q_INVOKABLE [[nodiscard]] QStringList pairItems() const;
    Q_INVOKABLE [[nodiscard]] QStringList pairIcons() const;
    Q_INVOKABLE [[nodiscard]] QString pairIcon(const QString& pair) const;

    // A deposit's or withdrawal's action: a pending withdrawal opens the cancel dialog (false); any other record
    // opens its explorer page unless it was cancelled, and the view shows the transaction notice (true).
    Q_INVOKABLE bool transferAction(int listType, int row);
    // The deposits list's "check deposit" link: the deposit status dialog.
    Q_INVOKABLE void checkDepositStatus();

Q_SIGNALS:
    void changed();
    void signedInChanged();

private:
    void invalidate();
    [[nodiscard]] const QList<DepositWithdrawData>* transferList(int listType) const;

    QPointer<HistoryViewModel> m_vm;
    bool m_historyShown = false;
    // Rows made once per change of the view model.
    mutable std::optional<QVariantList> m_rows[6];
};

} // namespace mirvex
