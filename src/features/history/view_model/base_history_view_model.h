#pragma once

#include "core/base/base_view_model.h"

namespace mirvex {

// The paging part of a list view model: a 1-based page over fixed pages of 20 items. The implementer gives the
// total the pages are counted from and what a page change does besides renumbering.
class BaseHistoryViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    Q_PROPERTY(int page READ page NOTIFY changed)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)
    Q_PROPERTY(bool canPrevious READ canPrevious NOTIFY changed)
    Q_PROPERTY(bool canNext READ canNext NOTIFY changed)
    QML_ELEMENT
    QML_UNCREATABLE("base class")
public:
    static constexpr int kPageSize = 20;

    using BaseViewModel::BaseViewModel;

    [[nodiscard]] int page() const { return m_page; }
    [[nodiscard]] static int pagesFor(qint64 total)
    {
        return total <= 0 ? 0 : int((total + kPageSize - 1) / kPageSize);
    }
    [[nodiscard]] int pageCount() const { return pagesFor(pagingTotal()); }
    [[nodiscard]] bool canPrevious() const { return m_page > 1; }
    [[nodiscard]] bool canNext() const { return m_page < pageCount(); }

    Q_INVOKABLE void previousPage();
    Q_INVOKABLE void nextPage();

protected:
    [[nodiscard]] virtual qint64 pagingTotal() const = 0;
    virtual void onPageChanged() {}
    void setPageQuietly(int page) { m_page = page; }

private:
    int m_page = 1;
};

} // namespace mirvex
