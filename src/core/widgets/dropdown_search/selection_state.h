#pragma once

#include "core/widgets/menus/menu_entry_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace mirvex {

// The pop-up list of the dropdown search: pinned options first, then the options whose text contains the search
// text ignoring case. Every change of the search field schedules its own filter run after the delay, with the
// text current when the delay ends.
class SelectionState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList options READ options WRITE setOptions NOTIFY optionsChanged FINAL)
    Q_PROPERTY(QVariantList pinnedOptions READ pinnedOptions WRITE setPinnedOptions NOTIFY optionsChanged FINAL)
    // At most one option.
    Q_PROPERTY(
        QVariantList selectedOptions READ selectedOptions WRITE setSelectedOptions NOTIFY selectedOptionsChanged FINAL)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged FINAL)
    // Nominal delay; the running delay goes through Clock::interval so tests can shorten it.
    Q_PROPERTY(int searchDelayMs READ searchDelayMs WRITE setSearchDelayMs NOTIFY searchDelayMsChanged FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged FINAL)
    Q_PROPERTY(ListState listState READ listState NOTIFY listStateChanged FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY listStateChanged FINAL)
    Q_PROPERTY(mirvex::MenuEntryModel* items READ items CONSTANT FINAL)
    Q_PROPERTY(int filterRuns READ filterRuns NOTIFY filtered FINAL)

public:
    enum class ListState
    {
        Waiting,
        Error,
        Empty,
        Items,
    };
    Q_ENUM(ListState)

    explicit SelectionState(QObject* parent = nullptr);

    [[nodiscard]] QVariantList options() const { return m_options; }
    void setOptions(const QVariantList& options);
    [[nodiscard]] QVariantList pinnedOptions() const { return m_pinned; }
    void setPinnedOptions(const QVariantList& pinned);
    [[nodiscard]] QVariantList selectedOptions() const { return m_selected; }
    void setSelectedOptions(const QVariantList& selected);
    [[nodiscard]] QString searchText() const { return m_searchText; }
    [[nodiscard]] int searchDelayMs() const { return m_searchDelayMs; }
    void setSearchDelayMs(int ms);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] ListState listState() const { return m_listState; }
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] MenuEntryModel* items() const { return m_items; }
    [[nodiscard]] int filterRuns() const { return m_filterRuns; }

    // The pop-up has started: the first load runs in the next event turn.
    Q_INVOKABLE void start();
    // The search field's value changed (its text, or its cursor and selection).
    Q_INVOKABLE void searchChanged(const QString& text);
    // Filters by the current text at once, ahead of the delayed run.
    Q_INVOKABLE void searchNow();
    // A filter that fails shows its text in the list area; the pop-up stays open.
    Q_INVOKABLE void publishError(const QString& text);
    // The pop-up ended: filters still pending publish nothing.
    Q_INVOKABLE void close();
    [[nodiscard]] bool isClosed() const { return m_closed; }
    // A row was tapped.
    Q_INVOKABLE void choose(const QVariant& option);

    // Pinned options in their order, then the matching options, each once.
    [[nodiscard]] static QVariantList filter(const QVariantList& all, const QVariantList& pinned, const QString& text);

Q_SIGNALS:
    void optionsChanged();
    void selectedOptionsChanged();
    void searchTextChanged();
    void searchDelayMsChanged();
    void loadingChanged();
    void listStateChanged();
    // One filter run ended, with the text it used.
    void filtered(const QString& text);
    // The new selection (zero or one option); the pop-up closes first.
    void selectionChanged(const QVariantList& selection);

private:
    void runFilter();
    void setLoading(bool loading);
    void publish(const QVariantList& list);

    QVariantList m_options;
    QVariantList m_pinned;
    QVariantList m_selected;
    QVariantList m_all;
    QString m_searchText;
    int m_searchDelayMs = 1000;
    bool m_loading = false;
    bool m_closed = false;
    int m_session = 0;
    ListState m_listState = ListState::Waiting;
    QString m_errorText;
    MenuEntryModel* m_items;
    int m_filterRuns = 0;
};

} // namespace mirvex
