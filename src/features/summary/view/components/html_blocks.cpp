/*
 * Reduces HTML from outside to a flat list of paragraphs and bullets, and decides which links may
 * be opened. Qt's own document class parses the text; each block then becomes a restyled paragraph
 * or plain bullet text, so no original markup is passed on. Links are checked twice with the same
 * rule: while a paragraph is built, and again when one is opened. The model wraps the parsed list
 * for QML and replaces it whole whenever the HTML changes.
 */
#include "features/summary/view/components/html_blocks.h"

#include "core/helpers/url_launcher_helper.h"

#include <QLoggingCategory>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

namespace mirvex {

Q_LOGGING_CATEGORY(lcSummaryLinks, "mirvex.summary.links")

bool SummaryLinks::allowed(const QString& url, Source source)
{
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    // A link without a scheme, such as "page.html", is relative and refused here, so the checks
    // below can rely on a scheme.
    if (!parsed.isValid() || parsed.isRelative())
        return false;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        return !parsed.host().isEmpty();
    // The path of a mail link is its address, so a bare "mailto:" is refused.
    return source == Source::html && scheme == QLatin1String("mailto") && !parsed.path().isEmpty();
}

bool SummaryLinks::open(const QString& url, Source source)
{
    if (!allowed(url, source)) {
        // Just the scheme is logged, which keeps the rest of the link out of the log.
        qCWarning(lcSummaryLinks).noquote() << "link skipped, scheme not allowed:" << QUrl(url).scheme();
        return false;
    }
    // Trimmed as in allowed(), so the text launched is the text that was checked.
    return UrlLauncherHelper::launch(url.trimmed());
}

namespace {

// Resources (pictures, style sheets) are never fetched: the text is drawn without them.
class InertDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    // Qt asks here for resources the document does not hold. The base version can read local
    // files; the empty result ends the lookup.
    QVariant loadResource(int type, const QUrl& name) override
    {
        Q_UNUSED(type);
        Q_UNUSED(name);
        return {};
    }
};

QString plainOf(const QTextBlock& block)
{
    QString text = block.text();
    // Qt's text holds this character where a picture stood. The simplified() call also turns line
    // breaks into single spaces.
    text.remove(QChar::ObjectReplacementCharacter);
    return text.simplified();
}

QString styledOf(const QTextBlock& block)
{
    QString out;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid() || fragment.charFormat().isImageFormat())
            continue;
        QString text = fragment.text();
        text.remove(QChar::ObjectReplacementCharacter);
        // Escaping has to come before the line breaks are put in, or their tags would be escaped
        // too and show as text.
        QString piece = text.toHtmlEscaped().replace(QChar::LineSeparator, QStringLiteral("<br>"));
        const QTextCharFormat format = fragment.charFormat();
        if (format.fontWeight() >= QFont::Bold)
            piece = QStringLiteral("<b>") + piece + QStringLiteral("</b>");
        if (format.fontItalic())
            piece = QStringLiteral("<i>") + piece + QStringLiteral("</i>");
        const QString href = format.anchorHref();
        // A link that is not allowed loses its anchor but keeps its text.
        if (format.isAnchor() && !href.isEmpty() && SummaryLinks::allowed(href, SummaryLinks::Source::html))
            piece = QStringLiteral("<a href=\"") + href.trimmed().toHtmlEscaped() + QStringLiteral("\">") + piece +
                    QStringLiteral("</a>");
        out += piece;
    }
    return out.trimmed();
}

} // namespace

QList<HtmlBlock> HtmlBlocks::parse(const QString& html)
{
    InertDocument document;
    document.setHtml(html);
    QList<HtmlBlock> out;
    const QTextList* lastList = nullptr;
    int lastItem = -1;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (QTextList* list = block.textList()) {
            const int item = list->itemNumber(block);
            const QString text = plainOf(block);
            // The blocks of one list item make one bullet.
            if (list == lastList && item == lastItem && !out.isEmpty()) {
                if (!text.isEmpty())
                    out.last().text += (out.last().text.isEmpty() ? QString() : QStringLiteral(" ")) + text;
                continue;
            }
            lastList = list;
            lastItem = item;
            // Added even when the text is empty, because an indented paragraph that follows may
            // still fill it: a bullet "One" followed by an indented "more" reads "One more".
            out.append({HtmlBlock::Kind::bullet, text});
            continue;
        }
        // A later paragraph of a list item is indented under it but outside the list: it joins that bullet.
        if (lastList && block.blockFormat().indent() > 0 && !out.isEmpty()) {
            const QString text = plainOf(block);
            if (!text.isEmpty())
                out.last().text += (out.last().text.isEmpty() ? QString() : QStringLiteral(" ")) + text;
            continue;
        }
        // An unindented block outside a list ends the bullet, so a later indented paragraph stands
        // on its own instead of joining it.
        lastList = nullptr;
        lastItem = -1;
        const QString styled = styledOf(block);
        if (!styled.isEmpty())
            out.append({HtmlBlock::Kind::paragraph, styled});
    }
    return out;
}

void HtmlBlocksModel::setHtml(const QString& html)
{
    if (m_html == html)
        return;
    // The blocks change inside the reset and the signal follows it, so a handler that reads count
    // gets the new number of rows.
    beginResetModel();
    m_html = html;
    m_blocks = HtmlBlocks::parse(html);
    endResetModel();
    Q_EMIT htmlChanged();
}

int HtmlBlocksModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_blocks.size());
}

QVariant HtmlBlocksModel::data(const QModelIndex& index, int role) const
{
    // Rejects rows out of range, which at() below does not allow.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const HtmlBlock& block = m_blocks.at(index.row());
    if (role == KindRole)
        return block.kind == HtmlBlock::Kind::bullet ? QStringLiteral("bullet") : QStringLiteral("paragraph");
    if (role == TextRole)
        return block.text;
    return {};
}

QHash<int, QByteArray> HtmlBlocksModel::roleNames() const
{
    return {{KindRole, "kind"}, {TextRole, "content"}};
}

} // namespace mirvex
