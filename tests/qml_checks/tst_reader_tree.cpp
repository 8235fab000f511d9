/*
 * Checks that the accessible names read from a window keep up with changes to its item tree. Each
 * data row pairs a function that alters the scene with the comma-joined names expected afterwards.
 * The test loads the same scene anew for every row, reads the names, applies the change and reads
 * them again from the same window. The expected strings fix the order as well as the content: a
 * node comes before the nodes below it, and siblings follow the order of the scene.
 */
#include "accessible_tree.h"
#include "find_item.h"
#include "screen_grabber.h"
#include "test_base.h"
#include "test_registry.h"

#include "core/widgets/focus/reader_tree.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

using namespace mirvex;
using namespace mirvex::test;

namespace {

using Change = std::function<void(QQuickItem* root)>;

// Builds an item from a QML snippet in the engine and context of the parent, which must therefore
// come from a loaded scene. Returns null when the snippet does not compile or its root is no
// QQuickItem.
QQuickItem* make(QQuickItem* parent, const QByteArray& qml)
{
    QQmlComponent component(qmlEngine(parent));
    component.setData("import QtQuick\n" + qml, QUrl());
    auto* item = qobject_cast<QQuickItem*>(component.create(qmlContext(parent)));
    if (item) {
        // The two parents do different work: the QObject parent owns the item and deletes it, the
        // parent item puts it into the visual tree.
        item->setParent(parent);
        item->setParentItem(parent);
    }
    return item;
}

} // namespace

// Lets a std::function travel through QTest's data table, which stores its columns as QVariant.
Q_DECLARE_METATYPE(Change)

// The reader's child lists are kept between questions; each change of the tree below must show in the next walk.
class TestReaderTree : public TestBase
{
    Q_OBJECT
private Q_SLOTS:
    void listsFollowTheTree_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("expected");
        // Captured by value in the rows below, since they run after this function and its locals
        // are gone.
        const auto item = [](QQuickItem* root, const char* name) { return findItem(root, QLatin1String(name)); };
        QTest::newRow("a node added below a plain item") << Change([item](QQuickItem* root) {
            make(item(root, "inner"), R"(Text { text: "c"; Accessible.role: Accessible.StaticText;
                                                       Accessible.name: text })");
        }) << "a,c,b,b1";
        QTest::newRow("a node added below a node") << Change([item](QQuickItem* root) {
            make(item(root, "b"), R"(Text { text: "b2"; Accessible.role: Accessible.StaticText;
                                                   Accessible.name: text })");
        }) << "a,b,b1,b2";
        QTest::newRow("a node destroyed") << Change([item](QQuickItem* root) { delete item(root, "a"); }) << "b,b1";
        // Only the parent item is cleared. The QObject parent still owns "inner", so it stays
        // alive outside the tree and takes "a" out with it.
        QTest::newRow("a plain item taken out")
            << Change([item](QQuickItem* root) { item(root, "inner")->setParentItem(nullptr); }) << "b,b1";
        // "inner" becomes the last child of "b", behind "b1", so "a" moves from the front of the
        // list to its end.
        QTest::newRow("a plain item moved below a node")
            << Change([item](QQuickItem* root) { item(root, "inner")->setParentItem(item(root, "b")); }) << "b,b1,a";
        // Only "b" itself drops out; its child "b1" must still be reached through it.
        QTest::newRow("a node ignored") << Change([item](QQuickItem* root) {
            reader::attachedOf(item(root, "b"))->setProperty("ignored", true);
        }) << "a,b1";
        // "late" loads without a role or name and gets both here. Lying between "inner" and "b",
        // it must show up between "a" and "b".
        QTest::newRow("a plain item given a name late")
            << Change([](QQuickItem* root) { QMetaObject::invokeMethod(root, "nameLate"); }) << "a,late,b,b1";
        QTest::newRow("a node hidden") << Change([item](QQuickItem* root) { item(root, "a")->setVisible(false); })
                                       << "b,b1";
    }

    void listsFollowTheTree()
    {
        QFETCH(Change, change);
        QFETCH(QString, expected);
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
            import QtQuick
            Item {
                function nameLate() { late.Accessible.role = Accessible.StaticText; late.Accessible.name = "late" }
                Item {
                    Item {
                        objectName: "inner"
                        Text { objectName: "a"; text: "a"; Accessible.role: Accessible.StaticText; Accessible.name: text }
                    }
                    Item { id: late; y: 20; width: 20; height: 20 }
                    Text {
                        objectName: "b"; y: 40; text: "b"; Accessible.role: Accessible.StaticText; Accessible.name: text
                        Text { y: 20; text: "b1"; Accessible.role: Accessible.StaticText; Accessible.name: text }
                    }
                }
            })",
                                              {300, 200});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        // Asked once before the change, so the lists are kept when it comes.
        QCOMPARE(accessibleNames(grabber.window(), QAccessible::StaticText).join(QLatin1Char(',')),
                 QStringLiteral("a,b,b1"));
        change(root);
        QCOMPARE(accessibleNames(grabber.window(), QAccessible::StaticText).join(QLatin1Char(',')), expected);
    }
};

MIRVEX_TEST(TestReaderTree)
#include "tst_reader_tree.moc"
