#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QRectF>
#include <QSizeF>

namespace mirvex {

class CustomMenuAnchorState;

// Opens, closes and reports the open state of the one anchor attached to it.
class CustomMenuController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged FINAL)
    Q_PROPERTY(bool attached READ attached NOTIFY attachedChanged FINAL)

public:
    explicit CustomMenuController(QObject* parent = nullptr);

    // Each of these needs an attached anchor; without one it is a programming error, reported and ignored.
    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] bool attached() const { return m_anchor != nullptr; }
    [[nodiscard]] CustomMenuAnchorState* anchor() const { return m_anchor; }

Q_SIGNALS:
    void isOpenChanged();
    void attachedChanged();

private:
    friend class CustomMenuAnchorState;
    void attach(CustomMenuAnchorState* anchor);
    void detach(CustomMenuAnchorState* anchor);
    [[nodiscard]] bool check(const char* what) const;

    QPointer<CustomMenuAnchorState> m_anchor;
};

// The open and close rules of one anchored menu and of the anchors nested in it: siblings never stay open
// together, a closing anchor closes its children first, and the dismiss key closes the whole tree.
class CustomMenuAnchorState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        mirvex::CustomMenuController* controller READ controller WRITE setController NOTIFY controllerChanged FINAL)
    // The enclosing anchor, when this one lies inside another anchor's view or menu.
    Q_PROPERTY(mirvex::CustomMenuAnchorState* parentAnchor READ parentAnchor WRITE setParentAnchor NOTIFY
                   parentAnchorChanged FINAL)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged FINAL)

public:
    explicit CustomMenuAnchorState(QObject* parent = nullptr);
    ~CustomMenuAnchorState() override;

    [[nodiscard]] CustomMenuController* controller() const { return m_controller; }
    void setController(CustomMenuController* controller);
    [[nodiscard]] CustomMenuAnchorState* parentAnchor() const { return m_parent; }
    void setParentAnchor(CustomMenuAnchorState* parent);
    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] QList<CustomMenuAnchorState*> children() const;
    [[nodiscard]] CustomMenuAnchorState* root();

    Q_INVOKABLE void open();
    Q_INVOKABLE void close() { closeMenu(false); }
    // A pointer-down outside the anchor's view and every menu of its tree.
    Q_INVOKABLE void outsideTap();
    // The dismiss key with focus in the anchor's view or a menu: the whole tree closes. False when the menu was
    // closed, so the key does what it does elsewhere.
    Q_INVOKABLE bool dismiss();
    // The window's size as seen now; a change closes the whole tree.
    Q_INVOKABLE void windowResized(double width, double height);
    // Where the menu of a top-level anchor opens, in overlay coordinates; on a mobile-shaped window it keeps clear
    // of the on-screen keyboard.
    Q_INVOKABLE [[nodiscard]] QPointF placeMenu(const QRectF& anchor, const QSizeF& overlay, const QSizeF& menu,
                                                bool rightToLeft) const;

Q_SIGNALS:
    void controllerChanged();
    void parentAnchorChanged();
    void isOpenChanged();
    // The owner's on-open and on-close callbacks.
    void opened();
    void closed();
    // A child opened or closed: views that depend on the tree's state update.
    void childOpenStateChanged();

private:
    void closeMenu(bool inDispose);
    void closeChildren(bool inDispose);
    void childChangedOpenState();
    void setOpen(bool open);

    QPointer<CustomMenuController> m_controller;
    QPointer<CustomMenuAnchorState> m_parent;
    QList<QPointer<CustomMenuAnchorState>> m_children;
    bool m_open = false;
    QSizeF m_viewSize;
};

} // namespace mirvex
