/*
 * Filters a list of options by a search text and publishes the result to the item model. start
 * opens a session and loads the options one event turn later; searchChanged schedules delayed
 * runs, and all runs go through runFilter. Runs left over from an earlier session are dropped by
 * its number, and runs after close by the closed flag.
 */
#include "core/widgets/dropdown_search/selection_state.h"

#include "core/base/clock.h"

#include <QTimer>

namespace mirvex {

SelectionState::SelectionState(QObject* parent) : QObject(parent), m_items(new MenuEntryModel(this)) {}

void SelectionState::setOptions(const QVariantList& options)
{
    if (m_options == options)
        return;
    m_options = options;
    Q_EMIT optionsChanged();
}

void SelectionState::setPinnedOptions(const QVariantList& pinned)
{
    if (m_pinned == pinned)
        return;
    m_pinned = pinned;
    Q_EMIT optionsChanged();
}

void SelectionState::setSelectedOptions(const QVariantList& selected)
{
    // Trimmed before the comparison, so setting [a, b] while [a] is selected changes nothing.
    const QVariantList one = selected.mid(0, 1);
    if (m_selected == one)
        return;
    m_selected = one;
    m_items->setSelected(m_selected);
    Q_EMIT selectedOptionsChanged();
}

void SelectionState::setSearchDelayMs(int ms)
{
    if (m_searchDelayMs == ms)
        return;
    m_searchDelayMs = ms;
    Q_EMIT searchDelayMsChanged();
}

void SelectionState::start()
{
    // A new pop-up: runs still pending from an earlier one publish nothing.
    ++m_session;
    m_closed = false;
    const int session = m_session;
    QTimer::singleShot(0, this, [this, session] {
        if (session != m_session)
            return;
        // Runs search this copy, so options set later wait for the next start, while pinned
        // options are read afresh on each run.
        m_all = m_options;
        runFilter();
    });
}

void SelectionState::searchChanged(const QString& text)
{
    if (m_searchText != text) {
        m_searchText = text;
        Q_EMIT searchTextChanged();
    }
    // Earlier runs stay scheduled: each change gets its own run.
    const auto delay = Clock::interval(std::chrono::milliseconds(m_searchDelayMs));
    const int session = m_session;
    // With an interval of 1000 ms, typing "a" and then "ab" 300 ms later gives two runs, at 1000
    // and 1300 ms, both searching for "ab".
    QTimer::singleShot(delay, this, [this, session] {
        if (session == m_session)
            runFilter();
    });
}

void SelectionState::searchNow()
{
    runFilter();
}

void SelectionState::publishError(const QString& text)
{
    if (m_closed)
        return;
    m_errorText = text.isEmpty() ? QStringLiteral("Unknown Error") : text;
    m_listState = ListState::Error;
    // Sent even if the state was already Error, since errorText shares this signal and may have
    // changed.
    Q_EMIT listStateChanged();
}

void SelectionState::close()
{
    m_closed = true;
}

void SelectionState::choose(const QVariant& option)
{
    // The stored selection stays as it is until setSelectedOptions is called.
    Q_EMIT selectionChanged({option});
}

QVariantList SelectionState::filter(const QVariantList& all, const QVariantList& pinned, const QString& text)
{
    // Pinned options are not matched against the text, so they show even when nothing else does.
    // An empty text matches every option.
    QVariantList out = pinned;
    const QString query = text.toLower();
    for (const QVariant& option : all) {
        if (out.contains(option))
            continue;
        if (MenuEntryModel::labelOf(option).toLower().contains(query))
            out.append(option);
    }
    return out;
}

void SelectionState::runFilter()
{
    if (m_closed)
        return;
    setLoading(true);
    const QString text = m_searchText;
    publish(filter(m_all, m_pinned, text));
    // Raised before filtered is emitted, as that signal also announces this count.
    ++m_filterRuns;
    setLoading(false);
    Q_EMIT filtered(text);
}

void SelectionState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void SelectionState::publish(const QVariantList& list)
{
    m_items->setEntries(list);
    m_items->setSelected(m_selected);
    const ListState state = list.isEmpty() ? ListState::Empty : ListState::Items;
    m_errorText.clear();
    if (state != m_listState) {
        m_listState = state;
        Q_EMIT listStateChanged();
    }
}

} // namespace mirvex
