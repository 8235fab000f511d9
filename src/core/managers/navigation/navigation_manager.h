#pragma once

#include "core/managers/navigation/custom_route_info_parser.h"
#include "core/managers/navigation/default_screen.h"
#include "core/managers/navigation/i_navigation_manager.h"
#include "core/managers/navigation/route_table.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

namespace mirvex {

class IDialogBuilder;

// The app's one page stack. QML's StackView mirrors `pages` and reports the pages it removes itself.
class NavigationManager : public QObject, public INavigationManager
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList pagePaths READ pagePaths NOTIFY pagesChanged FINAL)
    Q_PROPERTY(QVariantList pages READ pagesForQml NOTIFY pagesChanged FINAL)
    Q_PROPERTY(QQuickItem* navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged FINAL)

public:
    struct Page
    {
        QString name;
        ScreenConfig config;
        quint64 key = 0;
        ScreenRoute screen;
    };

    // No default argument: QML must take the process-wide instance from create(), not build its own.
    explicit NavigationManager(QObject* parent);
    ~NavigationManager() override;

    // The process-wide instance, made at first use.
    static NavigationManager* instance();
    static NavigationManager* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    void setNewRoutePath(const ScreenConfig& config) override;
    void setInitialRoutePath(const ScreenConfig& config) override;
    bool popUntil(const ScreenConfig& config) override;
    QCoro::Task<bool> popRoute() override;
    [[nodiscard]] std::optional<ScreenConfig> currentConfiguration() const override;

    [[nodiscard]] const QList<Page>& pageList() const { return m_pages; }
    [[nodiscard]] QStringList pagePaths() const;
    [[nodiscard]] QVariantList pagesForQml() const;

    // The page-removal callback of the view that shows the stack.
    Q_INVOKABLE void removePage(quint64 key);

    // The view that shows the stack; while there is one the navigator counts as mounted.
    [[nodiscard]] QQuickItem* navigator() const { return m_navigator; }
    void setNavigator(QQuickItem* navigator);
    // The dialog builder on the navigator's window, or nothing while no navigator is mounted.
    [[nodiscard]] std::shared_ptr<IDialogBuilder> dialogBuilder() const override;

    [[nodiscard]] const CustomRouteInfoParser& parser() const { return m_parser; }
    // The screen a parse of "/" gives: from the stored facts (the settings and authentication boxes by default),
    // or login while they cannot be read yet.
    [[nodiscard]] ScreenConfig defaultScreenConfig() const;
    using FactsSource = std::function<std::optional<DefaultScreenFacts>()>;
    void setDefaultScreenFactsSource(FactsSource source) { m_factsSource = std::move(source); }
    // The home screen's "back to the default tab": true when it moved, false when it was already there.
    using DefaultTabHandler = std::function<bool()>;
    void setDefaultTabHandler(DefaultTabHandler handler) { m_defaultTabHandler = std::move(handler); }

Q_SIGNALS:
    void pagesChanged();
    void navigatorChanged();

private:
    // Returns whether the stack changed.
    // True when the stack changed; the change is announced only when notify is set.
    bool addPage(const ScreenConfig& config, bool notify = true);
    [[nodiscard]] bool canAdd(const ScreenConfig& config) const;
    [[nodiscard]] bool isMobileShaped() const;
    QCoro::Task<bool> confirmAppExit();

    QList<Page> m_pages;
    quint64 m_nextKey = 1;
    QPointer<QQuickItem> m_navigator;
    CustomRouteInfoParser m_parser;
    FactsSource m_factsSource;
    DefaultTabHandler m_defaultTabHandler;
};

} // namespace mirvex
