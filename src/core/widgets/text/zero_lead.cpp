/*
 * Splits a number's text at its first character that is neither a zero nor a dot.
 */
#include "core/widgets/text/zero_lead.h"

#include <QQuickItem>

namespace mirvex {

int ZeroLead::leadLength(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'0' && c != u'.')
            return static_cast<int>(i);
    }
    return -1;
}

ZeroLead::Parts ZeroLead::split(const QString& text)
{
    const int at = leadLength(text);
    // Covers both -1, as for "0.000", and 0, as for "12.50": the text stays whole in the second
    // part.
    if (at <= 0)
        return {QString(), text};
    return {text.left(at), text.mid(at)};
}

void ZeroLead::releaseViewport(QQuickItem* text)
{
    if (text)
        text->setFlag(QQuickItem::ItemObservesViewport, false);
}

} // namespace mirvex
