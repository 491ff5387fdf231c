// The toolbox lists' order: filled in one go or item by item, the same.
#include "tracklog/toolboxcombo.h"

#include <QtTest>

#include <vector>

using Items = std::vector<ToolboxCombo::Item>;
// Lets a whole item list be one column of the test table.
Q_DECLARE_METATYPE(Items)

namespace {

// Compares by item data, since the texts alone could not tell equal squares apart.
QList<int> DataInOrder(const ToolboxCombo& combo) {
    QList<int> out;
    for (int p = 0; p < combo.count(); ++p)
        out << combo.itemData(p).toInt();
    return out;
}

} // namespace

class TestToolboxCombo : public QObject {
    Q_OBJECT
private slots:
    void bothFillsGiveTheSortedOrder_data();
    void bothFillsGiveTheSortedOrder();
};

void TestToolboxCombo::bothFillsGiveTheSortedOrder_data() {
    QTest::addColumn<Items>("items");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("by text") << Items{{"FN42", 1}, {"AA00", 2}, {"RR99", 3}, {"EM10", 4}}
                             << QList<int>{2, 4, 1, 3};
    // EM10 leads, and the three spellings of FN42 follow in the order given: 1, 3, 4.
    QTest::newRow("case ignored, equals as given")
        << Items{{"fn42", 1}, {"EM10", 2}, {"FN42", 3}, {"Fn42", 4}} << QList<int>{2, 1, 3, 4};
    QTest::newRow("shorter first") << Items{{"A1", 1}, {"AA", 2}, {"A", 3}} << QList<int>{3, 1, 2};
    // Enough equal keys that an unstable sort would move them.
    Items many;
    // Multiples of 3 are EM10 and come first, 3, 6, ... 99; the other 66 numbers follow in rising
    // order, as both spellings count as equal.
    QList<int> order;
    for (int i = 1; i <= 99; ++i)
        many.push_back({i % 3 == 0 ? QStringLiteral("EM10") : i % 3 == 1 ? "FN42" : "fn42", i});
    for (int i = 3; i <= 99; i += 3)
        order << i;
    for (int i = 1; i <= 99; ++i)
        if (i % 3 != 0)
            order << i;
    QTest::newRow("many equal squares keep their order") << many << order;
    QTest::newRow("empty") << Items{} << QList<int>{};
}

void TestToolboxCombo::bothFillsGiveTheSortedOrder() {
    QFETCH(Items, items);
    QFETCH(QList<int>, order);

    ToolboxCombo oneGo;
    // SetSortedItems must replace what the list held, so this item may not show up in the order.
    oneGo.addItem(QStringLiteral("left over"), 0);
    oneGo.SetSortedItems(items);
    QCOMPARE(DataInOrder(oneGo), order);
    // A QComboBox selects its first item when filled from empty; after this fill nothing may be
    // selected.
    QCOMPARE(oneGo.currentIndex(), -1);

    ToolboxCombo oneByOne;
    // To match the other fill, AddSorted has to put an item behind those equal to it.
    for (const ToolboxCombo::Item& item : items)
        oneByOne.AddSorted(item.text, item.data);
    QCOMPARE(DataInOrder(oneByOne), order);

    // Each item is found by its text and data, and only so.
    for (int p = 0; p < oneGo.count(); ++p) {
        // Among equal texts the data decides, so each item must be found at its own row.
        QCOMPARE(oneGo.FindSorted(oneGo.itemText(p), order[p]), p);
        // No row uses 1000 as data, so a matching text alone is not enough.
        QCOMPARE(oneGo.FindSorted(oneGo.itemText(p), 1000), -1);
    }
    // value(0) gives 0 for the empty row, where order[0] would be out of range.
    QCOMPARE(oneGo.FindSorted(QStringLiteral("JJ00"), order.value(0)), -1);
}

QTEST_MAIN(TestToolboxCombo)
#include "tst_toolboxcombo.moc"
