#pragma once

#include "core/managers/di/di.h"
#include "core/managers/navigation/navigation_manager.h"
#include "core/widgets/dialog/dialog_builder.h"
#include "core/widgets/dialog/dialog_registration.h"
#include "core/widgets/dialog/dialog_view_model.h"
#include "core/widgets/widget_fixture.h"
#include "screen_grabber.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace mirvex::test {

// A plain window whose root item stands in for the page stack's view, and a dialog builder on it.
class DialogFixture
{
public:
    explicit DialogFixture(QSize size = {1280, 720})
    {
        registerDialogs(DI::locator());
        setWindowSize(size.width(), size.height());
        m_root = m_grabber.loadInline("import QtQuick\nRectangle { color: \"#10151f\" }", size);
        if (QQuickWindow* window = m_grabber.window()) {
            // Keys reach the dialogs only in the active window.
            window->requestActivate();
            (void)QTest::qWaitForWindowActive(window, 30000);
        }
        // The registered builder, on this window through the navigation manager, as the app reaches it.
        NavigationManager::instance()->setNavigator(m_root);
        builder = std::dynamic_pointer_cast<DialogBuilder>(DI::getI<IDialogBuilder>());
        viewModel()->setDefault();
        viewModel()->setIsExpired(false, true);
    }
    ~DialogFixture()
    {
        while (DialogRoute* top = builder ? builder->topRoute() : nullptr)
            top->dismiss();
        NavigationManager::instance()->setNavigator(nullptr);
    }

    [[nodiscard]] bool ready() const { return m_root != nullptr && builder != nullptr; }
    [[nodiscard]] QString error() const { return m_grabber.lastError(); }
    [[nodiscard]] QQuickWindow* window() const { return m_grabber.window(); }
    [[nodiscard]] QQuickItem* root() const { return m_root; }
    ScreenGrabber& grabber() { return m_grabber; }
    // "dark" or "white".
    void useTheme(const QString& name) { m_theme.use(name); }

    static DialogViewModel* viewModel() { return DialogViewModel::create(nullptr, nullptr); }

    // The named item of the topmost dialog.
    [[nodiscard]] QQuickItem* item(const char* name) const
    {
        DialogRoute* top = builder->topRoute();
        return top ? top->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
    }

    void click(QQuickItem* item) const
    {
        const QPoint p = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(window(), Qt::LeftButton, {}, p);
    }
    // A tap on the barrier beside the alert box.
    void tapBarrier() const { QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(8, 8)); }

    std::shared_ptr<DialogBuilder> builder;

private:
    ThemeFixture m_theme;
    ScreenGrabber m_grabber;
    QQuickItem* m_root = nullptr;
};

inline QUrl dialogCase(const char* name)
{
    return QUrl::fromLocalFile(QStringLiteral(MIRVEX_SOURCE_DIR "/tests/core/widgets/dialog/qml/") +
                               QLatin1String(name));
}

} // namespace mirvex::test
