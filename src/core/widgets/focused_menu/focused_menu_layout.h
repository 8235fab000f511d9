#pragma once

#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// Where a focused menu opens: under its button, or over it when it would pass the window's bottom; from the
// button's left edge, or right-aligned with it when it would pass the window's right edge.
class FocusedMenuLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    struct Input
    {
        QRectF button; // in window coordinates
        QSizeF window;
        double unit = 1; // the responsive size unit
        bool mobile = false;
        int rows = 0;
        int maxVisible = 1;
        double itemHeightFactor = 8;
        double menuWidth = 0;    // 0: 70 / 50 units
        double headerHeight = 0; // 0: none
        double footerHeight = 0; // 0: none
    };

    explicit FocusedMenuLayout(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] static double menuHeight(const Input& in);
    [[nodiscard]] static QRectF place(const Input& in);

    Q_INVOKABLE [[nodiscard]] static QRectF place(const QRectF& button, const QSizeF& window, double unit, bool mobile,
                                                  int rows, int maxVisible, double itemHeightFactor, double menuWidth,
                                                  double headerHeight, double footerHeight);
};

} // namespace mirvex
