/*
 * Declares the value types that describe a field's, a box's and a button's look, and the three QML
 * singletons that make them. DecoContext carries theme and window into the static functions, which
 * C++ can call with a context of its own; the invokable overloads read the current one and serve
 * QML. Absence is told in two ways: an empty optional means not given, so that a default can
 * apply, while an invalid QColor in a result means not drawn.
 */
#pragma once

#include "product/theme/theme_creator.h"

#include <QColor>
#include <QMarginsF>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

// Forward declarations are enough, as the create functions take these as pointers and never use
// them.
class QQmlEngine;
class QJSEngine;

namespace mirvex {

// What the shared decorations are made from: the theme in effect, its named colours (none when the palette
// lacks them) and the window's logical size.
struct DecoContext
{
    // A context made by hand starts with this theme and no named colours, so the decorations work
    // from their fallbacks.
    ThemeRecord theme = ThemeCreator::plain(true);
    std::optional<QColor> textColor;
    std::optional<QColor> inactiveTextColor;
    std::optional<QColor> highlightColor;
    std::optional<QColor> sidebarPopupColor;
    std::optional<QColor> baseBackgroundColor;
    std::optional<QColor> inactiveColor;
    // Not optional like the colours above, because the field borders use it as their own last
    // resort.
    QColor errorColor = QColor(0xff, 0x52, 0x52);
    // Left unset this is an invalid size, so a context built by hand needs it filled before field
    // paddings are worked out from it.
    QSizeF window;

    // The app's theme and window now.
    [[nodiscard]] static DecoContext current();
};

// One line style for all sides plus the corner radius. It is passed by value, so a change made to
// a copy in QML does not reach the decoration it came from.
struct BorderDeco
{
    Q_GADGET
    QML_VALUE_TYPE(borderDeco)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(double width MEMBER width FINAL)
    Q_PROPERTY(double radius MEMBER radius FINAL)

public:
    QColor color; // invalid: no border
    double width = 1;
    double radius = 0;
    // Compares the three members exactly, with no tolerance for the doubles.
    bool operator==(const BorderDeco&) const = default;
    [[nodiscard]] QVariantMap toMap() const;
};

// A text field's decoration.
struct FieldDeco
{
    // Most properties read and write the member itself. hint, label and padding go through readers
    // instead and are read-only, since their members are optional texts and margins that need
    // converting.
    Q_GADGET
    QML_VALUE_TYPE(fieldDeco)
    Q_PROPERTY(QColor fillColor MEMBER fillColor FINAL)
    Q_PROPERTY(QColor hoverColor MEMBER hoverColor FINAL)
    Q_PROPERTY(QString hint READ hintText FINAL)
    Q_PROPERTY(int hintStyle MEMBER hintStyle FINAL)
    Q_PROPERTY(QString label READ labelText FINAL)
    Q_PROPERTY(int labelStyle MEMBER labelStyle FINAL)
    Q_PROPERTY(int errorStyle MEMBER errorStyle FINAL)
    Q_PROPERTY(QColor errorColor MEMBER errorColor FINAL)
    Q_PROPERTY(int maxErrorLines MEMBER maxErrorLines FINAL)
    Q_PROPERTY(QVariantMap padding READ paddingMap FINAL)
    Q_PROPERTY(QString prefixIcon MEMBER prefixIcon FINAL)
    Q_PROPERTY(QColor prefixIconColor MEMBER prefixIconColor FINAL)
    Q_PROPERTY(QString suffixIcon MEMBER suffixIcon FINAL)
    Q_PROPERTY(double affixMaxHeight MEMBER affixMaxHeight FINAL)
    Q_PROPERTY(mirvex::BorderDeco enabledBorder MEMBER enabledBorder FINAL)
    Q_PROPERTY(mirvex::BorderDeco disabledBorder MEMBER disabledBorder FINAL)
    Q_PROPERTY(mirvex::BorderDeco errorBorder MEMBER errorBorder FINAL)
    Q_PROPERTY(mirvex::BorderDeco focusedBorder MEMBER focusedBorder FINAL)
    Q_PROPERTY(mirvex::BorderDeco focusedErrorBorder MEMBER focusedErrorBorder FINAL)
    Q_PROPERTY(bool dense MEMBER dense FINAL)

public:
    // QML cannot tell a missing hint from an empty one: both arrive as empty text. The label works
    // the same way.
    [[nodiscard]] QString hintText() const { return hint.value_or(QString()); }
    [[nodiscard]] QString labelText() const { return label.value_or(QString()); }
    [[nodiscard]] QVariantMap paddingMap() const;

    QColor fillColor; // invalid: not filled
    QColor hoverColor;
    std::optional<QString> hint;
    // An index into the TextStyleTypes styles, as are labelStyle and errorStyle; 0 is the lowest
    // one, not a mark for unset.
    int hintStyle = 0;
    std::optional<QString> label;
    int labelStyle = 0;
    int errorStyle = 0;
    QColor errorColor;
    int maxErrorLines = 3;
    QMarginsF contentPadding;
    QString prefixIcon;
    // Invalid unless there is both a prefix icon and a text colour in the theme.
    QColor prefixIconColor;
    QString suffixIcon;
    // Both decorations set this from the window, so the 0 holds only for a FieldDeco made by hand.
    double affixMaxHeight = 0;
    BorderDeco enabledBorder;
    BorderDeco disabledBorder;
    BorderDeco errorBorder;
    BorderDeco focusedBorder;
    BorderDeco focusedErrorBorder;
    // The sign-in decoration keeps this on; the search bar turns it off.
    bool dense = true;
};

// What a sign-in style field asks of its decoration; every member may be left out.
struct LoginDecoArgs
{
    std::optional<QColor> fillColor;
    // When set, it wins over the hint style derived from styleType.
    std::optional<int> hintStyle;
    std::optional<QString> hint;
    std::optional<QString> label;
    std::optional<QMarginsF> contentPadding;
    QString prefixIcon;
    // Values outside the range of styles are clamped to its ends. It sets the label style directly
    // and the hint one step lower.
    std::optional<int> styleType;
    // Beats the five borders below for every state; leave it empty to set states one by one.
    std::optional<BorderDeco> border;
    std::optional<BorderDeco> disabledBorder;
    std::optional<BorderDeco> enabledBorder;
    std::optional<BorderDeco> errorBorder;
    std::optional<BorderDeco> focusedBorder;
    std::optional<BorderDeco> focusedErrorBorder;
    std::optional<QColor> hoverColor;
    QString suffixIcon;
    // Not copied into FieldDeco: the hint is passed on as given.
    bool translateHint = true;

    // From QML: the same names; borders as {color, width, radius}.
    [[nodiscard]] static LoginDecoArgs fromMap(const QVariantMap& map);
};

// The decoration of the app's text fields and of the search bar.
class InputDeco : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // Hands out a new object at each call. The class has no state of its own, so instances are
    // interchangeable.
    static InputDeco* create(QQmlEngine*, QJSEngine*) { return new InputDeco; }

    [[nodiscard]] static FieldDeco loginDeco(const DecoContext& context, const LoginDecoArgs& args);
    [[nodiscard]] static FieldDeco searchBarDeco(const DecoContext& context);
    // The default padding of both field decorations, open to others that must line up with them.
    [[nodiscard]] static QMarginsF contentPadding(QSizeF window);

    // Called without arguments it gives the plain themed field.
    Q_INVOKABLE [[nodiscard]] mirvex::FieldDeco loginDeco(const QVariantMap& args = {}) const;
    Q_INVOKABLE [[nodiscard]] mirvex::FieldDeco searchBarDeco() const;
};

// A box's decoration: fill (or a gradient), border, corners and shadow.
struct BoxDecoration
{
    QColor color; // invalid: no fill
    // Empty means no border at all, while a border with an invalid colour is present but not
    // drawn.
    std::optional<BorderDeco> border;
    // The box's own corners, held apart from the border's radius; a decoration with rounded
    // corners sets both to the same value.
    std::optional<double> radius;
    // amountDeco: from the right edge, the colour at 22 % up to the first stop, 10 % up to the second.
    QColor gradientColor;
    // The stops count only together with a valid gradientColor.
    double firstStop = 0;
    double secondStop = 0;
    // shadowedMore
    QColor shadowColor;
    // Offset, blur and spread reach QML only when shadowColor is valid.
    double shadowYOffset = 0;
    double shadowBlur = 0;
    double shadowSpread = 0;
    [[nodiscard]] QVariantMap toMap() const;
};

// The named box decorations of components and screens.
class BoxDeco : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    static BoxDeco* create(QQmlEngine*, QJSEngine*) { return new BoxDeco; }

    // These forms return the typed BoxDecoration for C++ and read theme colours only from the
    // context passed in.
    [[nodiscard]] static BoxDecoration rectDeco(const DecoContext& c);
    [[nodiscard]] static BoxDecoration popMenuButton(const DecoContext& c);
    [[nodiscard]] static BoxDecoration loginDeco(const DecoContext& c);
    [[nodiscard]] static BoxDecoration highlightedDeco(const DecoContext& c, bool selected);
    [[nodiscard]] static BoxDecoration filterOptionDeco(const DecoContext& c, bool selected);
    [[nodiscard]] static BoxDecoration amountDecoration(const QColor& color, double firstStop, double secondStop);
    [[nodiscard]] static BoxDecoration marketSelector(const DecoContext& c, std::optional<BorderDeco> side = {});
    [[nodiscard]] static BoxDecoration copyableDeco(const DecoContext& c, std::optional<QColor> color = {});
    [[nodiscard]] static BoxDecoration shadowedMore(const DecoContext& c, double yOffset = 4);

    // The QML forms share the names but not the parameters of the static ones, and return maps in
    // which missing parts are undefined or absent.
    Q_INVOKABLE [[nodiscard]] QVariantMap rectDeco() const;
    Q_INVOKABLE [[nodiscard]] QVariantMap popMenuButton() const;
    Q_INVOKABLE [[nodiscard]] QVariantMap loginDeco() const;
    Q_INVOKABLE [[nodiscard]] QVariantMap highlightedDeco(bool selected) const;
    Q_INVOKABLE [[nodiscard]] QVariantMap filterOptionDeco(bool selected) const;
    Q_INVOKABLE [[nodiscard]] QVariantMap amountDeco(const QColor& color, double firstStop, double secondStop) const;
    Q_INVOKABLE [[nodiscard]] QVariantMap marketSelector(const QVariant& borderSide = {}) const;
    Q_INVOKABLE [[nodiscard]] QVariantMap copyableDeco(const QVariant& color = {}) const;
    // The default offset matches the static form's; change both together.
    Q_INVOKABLE [[nodiscard]] QVariantMap shadowedMore(double yOffset = 4) const;
};

// A filled button's style.
struct ButtonStyle
{
    Q_GADGET
    QML_VALUE_TYPE(buttonStyle)
    Q_PROPERTY(QColor background MEMBER background FINAL)
    Q_PROPERTY(QColor disabledBackground MEMBER disabledBackground FINAL)
    Q_PROPERTY(QColor disabledForeground MEMBER disabledForeground FINAL)
    Q_PROPERTY(QVariantMap padding READ paddingMap FINAL)
    Q_PROPERTY(double radius MEMBER radius FINAL)

public:
    [[nodiscard]] QVariantMap paddingMap() const;

    QColor background; // invalid: none
    // This and disabledForeground are derived from the background colour and are invalid when it
    // is.
    QColor disabledBackground;
    QColor disabledForeground;
    QMarginsF padding;
    double radius = 5;
    // Empty when the caller gave none; no theme border is put in its place.
    std::optional<BorderDeco> side;
    std::optional<QSizeF> size;
};

// Makes button styles from the window and the caller's values alone; no theme colour is filled in,
// so a button without a colour has an invalid background.
class ButtonStyles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    static ButtonStyles* create(QQmlEngine*, QJSEngine*) { return new ButtonStyles; }

    // Every optional left empty has its own outcome: padding is worked out from the window, the
    // radius becomes 5, and side and size stay empty.
    [[nodiscard]] static ButtonStyle elevated(QSizeF window, const std::optional<QColor>& color,
                                              std::optional<QMarginsF> padding = {},
                                              std::optional<double> borderRadius = {},
                                              std::optional<BorderDeco> borderSide = {},
                                              std::optional<QSizeF> size = {});
    // Named values as in the C++ form: padding {left, top, right, bottom}, borderRadius, borderSide, size {width,
    // height}.
    Q_INVOKABLE [[nodiscard]] mirvex::ButtonStyle elevated(const QVariant& color, const QVariantMap& named = {}) const;
};

} // namespace mirvex
