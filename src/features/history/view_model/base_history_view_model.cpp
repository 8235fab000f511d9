/*
 * Moves the page by one within its bounds, runs the subclass's hook, then signals views to re-read
 * the paging.
 */
#include "features/history/view_model/base_history_view_model.h"

namespace mirvex {

void BaseHistoryViewModel::previousPage()
{
    if (!canPrevious())
        return;
    --m_page;
    onPageChanged();
    Q_EMIT changed();
}

void BaseHistoryViewModel::nextPage()
{
    if (!canNext())
        return;
    ++m_page;
    onPageChanged();
    Q_EMIT changed();
}

} // namespace mirvex
