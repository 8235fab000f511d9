#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

// Turns a text component's settings into what it draws. Every value is escaped before it becomes part of the
// markup, so outside texts (server messages, kit texts, user data) can never inject tags, styles or images;
// clickable pieces become links whose target is only their index ("seg:<n>"), and the caller dispatches by it.
class RichTextBuilder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit RichTextBuilder(QObject* parent = nullptr);
    static RichTextBuilder* create(QQmlEngine*, QJSEngine*);

    // The plain-text path: cut to maxLength, then capitalised as flagged (all words, first letter, everything);
    // an empty result becomes one space so the line keeps its height.
    Q_INVOKABLE [[nodiscard]] static QString normalize(const QString& text, int maxLength, bool capitalizeAllWords,
                                                       bool capitalize, bool capitalizeAll);
    // A segment's text: upper-cased when capitalizeAll, then every word capitalised when capitalizeAllWords.
    Q_INVOKABLE [[nodiscard]] static QString segmentText(const QString& text, bool capitalizeAll,
                                                         bool capitalizeAllWords);

    // Splits a template into literal pieces and the given values in placeholder order. Each entry of `values` is a
    // map with "value" (text) and optionally "translate", "color", "underline"; the result's maps carry the same
    // keys plus "valueIndex": the index into `values`, or -1 for a literal piece.
    Q_INVOKABLE [[nodiscard]] static QVariantList segments(const QString& templateText, const QVariantList& values);

    // Markup of spans, each a map: "text" (shown as is, escaped here), optional "color", "underline",
    // "clickable", "fontFamily", "pixelSize", "weight". Clickable spans link to "seg:<their index>".
    Q_INVOKABLE [[nodiscard]] static QString build(const QVariantList& spans);
    // The span index of a link made by build(), -1 for any other link.
    Q_INVOKABLE [[nodiscard]] static int linkIndex(const QString& link);
    Q_INVOKABLE [[nodiscard]] static QString escape(const QString& text);
};

} // namespace mirvex
