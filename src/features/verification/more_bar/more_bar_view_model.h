#pragma once

#include "core/base/base_view_model.h"
#include "core/providers/provider_list.h"
#include "features/home/model/constant_records.h"
#include "features/verification/more_bar/more_screen_constants.h"

#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace mirvex {

class CatalogueStore;
class HomeViewModel;

// The more menu's search over its two tables of shortcuts, and what a tapped shortcut opens.
class MoreBarViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(MoreBarViewModel)
    Q_PROPERTY(QString searchText READ searchTextValue NOTIFY changed FINAL)
    // Rows {icon, title} of the entries that pass the search, in table order.
    Q_PROPERTY(QVariantList hotItems READ hotItems NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList otherItems READ otherItems NOTIFY changed FINAL)

public:
    // What a tap runs: the action and the coin (or pair) it opens on.
    struct Target
    {
        MoreAction action = MoreAction::deposit;
        std::optional<QString> coin;
        std::optional<qint64> pairId;
    };

    struct Dependencies
    {
        std::shared_ptr<CatalogueStore> catalogue; // the registry's when empty
        QPointer<HomeViewModel> home;
        // The translated text of a key; the app's translations when empty.
        std::function<QString(const QString&)> translate;
    };

    explicit MoreBarViewModel(Dependencies dependencies, QObject* parent = nullptr);

    [[nodiscard]] const std::optional<QString>& searchText() const { return m_searchText; }
    [[nodiscard]] QString searchTextValue() const { return m_searchText.value_or(QString()); }
    [[nodiscard]] const QList<FunctionItem>& searchedHotItems() const { return m_hot; }
    [[nodiscard]] const QList<FunctionItem>& searchedOtherItems() const { return m_other; }
    [[nodiscard]] QVariantList hotItems() const { return rowsOf(m_hot); }
    [[nodiscard]] QVariantList otherItems() const { return rowsOf(m_other); }

    Q_INVOKABLE void setDefault() override;
    // The page is shown: whole tables, no search text, and the page redraws.
    Q_INVOKABLE void pageOpened();
    Q_INVOKABLE void filterOptions(const QString& text);
    // The coin the search text names for an entry with that title, if any.
    [[nodiscard]] std::optional<ConstantCoin> findMatchedCoin(const QString& titleKey, bool needAPair = false) const;
    [[nodiscard]] Target targetOf(const FunctionItem& item) const;
    // A tap on the entry of that title.
    Q_INVOKABLE void activate(const QString& titleKey);
    // The bottom row's sign-out: asks first.
    Q_INVOKABLE void signOut();

protected:
    QCoro::Task<> initViewModel() override;

private:
    [[nodiscard]] QString translated(const QString& key) const;
    [[nodiscard]] bool passes(const FunctionItem& item, const QString& text) const;
    [[nodiscard]] QVariantList rowsOf(const QList<FunctionItem>& items) const;
    [[nodiscard]] const QList<ConstantCoin>& coins() const;
    [[nodiscard]] const QList<ConstantPair>& pairs() const;
    void run(const Target& target);

    Dependencies m_deps;
    std::optional<QString> m_searchText;
    QList<FunctionItem> m_hot;
    QList<FunctionItem> m_other;
};

} // namespace mirvex
