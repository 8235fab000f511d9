#include "screen_grabber.h"

#include "find_item.h"
#include "test_base.h"

#include "core/managers/localisation/translations.h"

#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <algorithm>

namespace mirvex::test {

struct ScreenGrabber::Impl
{
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> ownWindow;
    QQuickWindow* window = nullptr;
    std::unique_ptr<QObject> root;
};

ScreenGrabber::ScreenGrabber() : d(std::make_unique<Impl>())
{
    importQmlModules();
    d->engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}

ScreenGrabber::~ScreenGrabber()
{
    d->root.reset();
}

QQmlEngine* ScreenGrabber::engine() const
{
    return &d->engine;
}

QQuickWindow* ScreenGrabber::window() const
{
    return d->window;
}

QQuickItem* ScreenGrabber::findInWindow(const QString& name) const
{
    return d->window ? findItem(d->window->contentItem(), name) : nullptr;
}

QString ScreenGrabber::screenshotDir()
{
    const QString dir = QStringLiteral(MIRVEX_BUILD_DIR) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

QQuickItem* ScreenGrabber::loadInline(const QByteArray& qml, QSize size, const QVariantMap& properties)
{
    QQmlComponent component(&d->engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/test/Inline.qml")));
    if (component.isError()) {
        m_error = component.errorString();
        return nullptr;
    }
    QObject* obj = component.createWithInitialProperties(properties);
    if (!obj) {
        m_error = component.errorString();
        return nullptr;
    }
    return place(obj, size);
}

QQuickItem* ScreenGrabber::loadUrl(const QUrl& url, QSize size, const QVariantMap& properties)
{
    QQmlComponent component(&d->engine, url);
    if (component.isError()) {
        m_error = component.errorString();
        return nullptr;
    }
    QObject* obj = component.createWithInitialProperties(properties);
    if (!obj) {
        m_error = component.errorString();
        return nullptr;
    }
    return place(obj, size);
}

QQuickItem* ScreenGrabber::place(QObject* obj, QSize size)
{
    d->root.reset(obj);
    if (auto* win = qobject_cast<QQuickWindow*>(obj)) {
        d->window = win;
        win->resize(size);
        win->show();
        (void)QTest::qWaitForWindowExposed(win, 30000);
        return win->contentItem();
    }
    auto* item = qobject_cast<QQuickItem*>(obj);
    if (!item) {
        m_error = QStringLiteral("root is neither an Item nor a Window");
        return nullptr;
    }
    d->ownWindow = std::make_unique<QQuickWindow>();
    d->window = d->ownWindow.get();
    d->window->resize(size);
    QQuickItem* parent = d->window->contentItem();
    if (Translations::instance()->isRightToLeft()) {
        // Mirrored as under the app's root view in a right-to-left language.
        QQmlComponent mirror(&d->engine);
        mirror.setData("import QtQuick\nItem { LayoutMirroring.enabled: true; LayoutMirroring.childrenInherit: true }",
                       QUrl());
        if (auto* holder = qobject_cast<QQuickItem*>(mirror.create())) {
            holder->setParent(d->window);
            holder->setParentItem(parent);
            holder->setSize(QSizeF(size));
            parent = holder;
        }
    }
    item->setParentItem(parent);
    item->setSize(QSizeF(size));
    d->window->show();
    (void)QTest::qWaitForWindowExposed(d->window, 30000);
    return item;
}

namespace {

// A web view's children are the browser engine's own items (texts and pictures of the page, not ours). Their types
// are private to the engine's library, so a checked call on them cannot be verified: the walks stop at the view.
bool isWebView(const QQuickItem* item)
{
    return item->inherits("QQuickWebEngineView");
}

} // namespace

QStringList ScreenGrabber::untranslatedTexts(QQuickItem* root)
{
    QStringList out;
    // Only what is on screen: a hidden item (and everything under it) shows nothing.
    if (!root || !root->isVisible() || root->opacity() <= 0)
        return out;
    for (const char* property : {"text", "placeholderText", "title"}) {
        const QVariant value = root->property(property);
        if (value.typeId() == QMetaType::QString && value.toString().contains(QLatin1String("NOT FOUND")))
            out << QString::fromUtf8(root->metaObject()->className()) + QLatin1Char('.') +
                       QString::fromLatin1(property) + QStringLiteral(": ") + value.toString();
    }
    if (isWebView(root))
        return out;
    const auto children = root->childItems();
    for (QQuickItem* child : children)
        out << untranslatedTexts(child);
    return out;
}

namespace {

bool picturesSettled(const QQuickItem* item)
{
    constexpr int loading = 2; // QQuickImageBase::Loading
    if (item->inherits("QQuickImageBase") && item->property("status").toInt() == loading)
        return false;
    if (isWebView(item))
        return true;
    const QList<QQuickItem*> children = item->childItems();
    return std::all_of(children.begin(), children.end(), [](const QQuickItem* c) { return picturesSettled(c); });
}

} // namespace

bool ScreenGrabber::isSettled() const
{
    if (!d->window)
        return false;
    QCoreApplication::sendPostedEvents();
    return !QQuickTest::qIsPolishScheduled(d->window) && picturesSettled(d->window->contentItem());
}

QString ScreenGrabber::grab(const QString& name)
{
    if (!d->window)
        return {};
    // Every picture has loaded or failed and no layout is pending: the frame shows the settled screen. A picture
    // still loading is reported, and the screen is saved as it stands.
    if (!QTest::qWaitFor([this] { return isSettled(); }, 20000))
        qWarning() << name << ": a picture was still loading after 20 s";
    // A text key without an English text shows as "NOT FOUND": no screen of the suite may show one.
    const QStringList missing = untranslatedTexts(d->window->contentItem());
    if (!missing.isEmpty()) {
        const QString message = name + QStringLiteral(": untranslated texts: ") + missing.join(QStringLiteral(" | "));
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        return {};
    }
    const QImage image = d->window->grabWindow();
    const QString path = screenshotDir() + QLatin1Char('/') + name + QStringLiteral(".png");
    return image.save(path) ? path : QString();
}

} // namespace mirvex::test
