#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// Which links from the exchange may reach the system's URL handlers: web links only, and mail links only from an
// HTML text (a coin's website or explorer is never a mail link). Everything else is logged and skipped.
class SummaryLinks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum class Source
    {
        coinMeta,
        html
    };
    using QObject::QObject;

    [[nodiscard]] static bool allowed(const QString& url, Source source);
    // Opens the link when allowed; false otherwise.
    static bool open(const QString& url, Source source);
    Q_INVOKABLE static bool openHtmlLink(const QString& url) { return open(url, Source::html); }
    Q_INVOKABLE static bool openCoinLink(const QString& url) { return open(url, Source::coinMeta); }
};

// One block of an HTML text as we draw it.
struct HtmlBlock
{
    enum class Kind
    {
        paragraph,
        bullet
    };
    Kind kind = Kind::paragraph;
    // paragraph: styled text of our own (escaped text, bold, italic, line breaks and the allowed links);
    // bullet: the plain text of the whole list item.
    QString text;
    bool operator==(const HtmlBlock&) const = default;
};

namespace HtmlBlocks {
// Parses the HTML text with no resource loaded (images and style sheets from anywhere are dropped) and nothing
// run: paragraphs keep their links (web and mail only) and emphasis, each list item becomes one bullet.
[[nodiscard]] QList<HtmlBlock> parse(const QString& html);
} // namespace HtmlBlocks

// The blocks of an HTML text for a QML column: kind ("paragraph" or "bullet") and content.
class HtmlBlocksModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString html READ html WRITE setHtml NOTIFY htmlChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY htmlChanged FINAL)

public:
    enum Roles
    {
        KindRole = Qt::UserRole + 1,
        TextRole
    };
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] QString html() const { return m_html; }
    void setHtml(const QString& html);
    [[nodiscard]] int count() const { return static_cast<int>(m_blocks.size()); }
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void htmlChanged();

private:
    QString m_html;
    QList<HtmlBlock> m_blocks;
};

} // namespace mirvex
