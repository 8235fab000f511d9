#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QPropertyAnimation;

namespace mirvex {

// The desktop home's arrow-key scrolling of the page in its one shared scroll view. Items that take the arrow keys
// themselves (the order form's fields) carry the property `ownsArrowKeys: true`; while one of them or an item
// inside one has the focus, the keys are theirs.
class DesktopHomeKeyboardListener : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The page shown now: a Flickable, or an item whose outermost visible vertical Flickable scrolls the page (it
    // is looked up at each key, as pages load their parts late); none: the keys do nothing.
    Q_PROPERTY(QQuickItem* scrollView READ scrollView WRITE setScrollView NOTIFY scrollViewChanged FINAL)
public:
    static constexpr double kStep = 80;
    static constexpr int kDurationMs = 30;

    explicit DesktopHomeKeyboardListener(QObject* parent = nullptr);

    // Where one step in the direction leads from the offset, or none when the view is already at that end.
    [[nodiscard]] static std::optional<double> target(double offset, double maxExtent, bool up);
    // Whether the focused item is, or lies inside, an item that owns the arrow keys.
    [[nodiscard]] static bool focusOwnsArrowKeys(const QQuickItem* focused);
    // The page's own vertical scroll view: the page itself when it is one, else the outermost visible one in it.
    [[nodiscard]] static QQuickItem* pageScrollView(QQuickItem* page);

    [[nodiscard]] QQuickItem* scrollView() const { return m_view; }
    void setScrollView(QQuickItem* view);

    // Every key event that reaches the home screen (press, repeat and release); true when it scrolled.
    Q_INVOKABLE bool handleKey(int key, QQuickItem* focused);

Q_SIGNALS:
    void scrollViewChanged();

private:
    QPointer<QQuickItem> m_view;
    QPointer<QPropertyAnimation> m_animation;
};

} // namespace mirvex
