#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

class ThemeProvider;

// The current palette's named colours for QML. The plain getters are undefined when the palette lacks the
// colour (the caller supplies its own fallback); the `read…` getters and `errorColor` carry their fallbacks.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
    Q_PROPERTY(bool isLight READ isLight NOTIFY changed FINAL)
    Q_PROPERTY(QVariant textColor READ textColor NOTIFY changed FINAL)
    Q_PROPERTY(QVariant inactiveTextColor READ inactiveTextColor NOTIFY changed FINAL)
    Q_PROPERTY(QVariant highlightColor READ highlightColor NOTIFY changed FINAL)
    Q_PROPERTY(QVariant sidebarPopupColor READ sidebarPopupColor NOTIFY changed FINAL)
    Q_PROPERTY(QVariant baseBackgroundColor READ baseBackgroundColor NOTIFY changed FINAL)
    Q_PROPERTY(QVariant inactiveColor READ inactiveColor NOTIFY changed FINAL)
    Q_PROPERTY(QVariant buyColor READ buyColor NOTIFY changed FINAL)
    Q_PROPERTY(QVariant sellColor READ sellColor NOTIFY changed FINAL)
    Q_PROPERTY(QVariant fieldsColor READ fieldsColor NOTIFY changed FINAL)
    Q_PROPERTY(QVariant secondaryNavigationColor READ secondaryNavigationColor NOTIFY changed FINAL)
    Q_PROPERTY(QVariant checksOkayDoneColor READ checksOkayDoneColor NOTIFY changed FINAL)
    Q_PROPERTY(QVariant pendingCautionColor READ pendingCautionColor NOTIFY changed FINAL)
    Q_PROPERTY(QColor errorColor READ errorColor NOTIFY changed FINAL)
    // Text drawn on a fill of the error, highlight or caution colour: the text colour where it reads, else white or
    // black.
    Q_PROPERTY(QColor onErrorColor READ onErrorColor NOTIFY changed FINAL)
    Q_PROPERTY(QColor onHighlightColor READ onHighlightColor NOTIFY changed FINAL)
    Q_PROPERTY(QColor onPendingCautionColor READ onPendingCautionColor NOTIFY changed FINAL)
    Q_PROPERTY(QColor readTextColor READ readTextColor NOTIFY changed FINAL)
    Q_PROPERTY(QColor readInactiveTextColor READ readInactiveTextColor NOTIFY changed FINAL)
    Q_PROPERTY(QVariant readSidebarPopupColor READ sidebarPopupColor NOTIFY changed FINAL)
    Q_PROPERTY(QColor readBuyColor READ readBuyColor NOTIFY changed FINAL)
    Q_PROPERTY(QColor readSellColor READ readSellColor NOTIFY changed FINAL)
    Q_PROPERTY(QColor readErrorColor READ errorColor NOTIFY changed FINAL)
    // The sell, buy, error and done colours as text on the page and on a card: the palette's colour where it reads
    // at 4.5:1 on both, else a darker (light theme) or lighter (dark theme) shade of it. Fills keep the palette's.
    Q_PROPERTY(QColor sellTextColor READ sellTextColor NOTIFY changed FINAL)
    Q_PROPERTY(QColor buyTextColor READ buyTextColor NOTIFY changed FINAL)
    Q_PROPERTY(QColor errorTextColor READ errorTextColor NOTIFY changed FINAL)
    Q_PROPERTY(QColor doneTextColor READ doneTextColor NOTIFY changed FINAL)
    // The theme record's scaffold background: the palette's, else carried over from the previous theme.
    Q_PROPERTY(QColor scaffoldBackground READ scaffoldBackground NOTIFY changed FINAL)
    Q_PROPERTY(bool recordDark READ recordDark NOTIFY changed FINAL)
public:
    static Theme* instance();
    static Theme* create(QQmlEngine*, QJSEngine*);

    // Follows the provider's theme changes.
    void attach(ThemeProvider* provider);

    [[nodiscard]] QString name() const;
    [[nodiscard]] bool isLight() const;
    [[nodiscard]] QVariant textColor() const;
    [[nodiscard]] QVariant inactiveTextColor() const;
    [[nodiscard]] QVariant highlightColor() const;
    [[nodiscard]] QVariant sidebarPopupColor() const;
    [[nodiscard]] QVariant baseBackgroundColor() const;
    [[nodiscard]] QVariant inactiveColor() const;
    [[nodiscard]] QVariant buyColor() const;
    [[nodiscard]] QVariant sellColor() const;
    [[nodiscard]] QVariant fieldsColor() const;
    [[nodiscard]] QVariant secondaryNavigationColor() const;
    [[nodiscard]] QVariant checksOkayDoneColor() const;
    [[nodiscard]] QVariant pendingCautionColor() const;
    [[nodiscard]] QColor errorColor() const;
    [[nodiscard]] QColor onErrorColor() const;
    [[nodiscard]] QColor onHighlightColor() const;
    [[nodiscard]] QColor onPendingCautionColor() const;
    [[nodiscard]] QColor readTextColor() const;
    [[nodiscard]] QColor readInactiveTextColor() const;
    [[nodiscard]] QColor readBuyColor() const;
    [[nodiscard]] QColor readSellColor() const;
    [[nodiscard]] QColor sellTextColor() const;
    [[nodiscard]] QColor buyTextColor() const;
    [[nodiscard]] QColor errorTextColor() const;
    [[nodiscard]] QColor doneTextColor() const;
    [[nodiscard]] QColor scaffoldBackground() const;
    [[nodiscard]] bool recordDark() const;

Q_SIGNALS:
    void changed();

private:
    explicit Theme(QObject* parent = nullptr) : QObject(parent) {}
    [[nodiscard]] QColor textShade(const QColor& colour) const;

    QPointer<ThemeProvider> m_provider;
};

} // namespace mirvex
