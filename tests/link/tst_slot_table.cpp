#include "slot_table.h"

#include <QSignalSpy>
#include <QTest>

using namespace vrn;

Q_DECLARE_METATYPE(vrn::SlotValue)

class TestSlotTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void padding_data();
    void padding();
    void frames_data();
    void frames();
    void startsEmptyAndKeepsWhatWasWritten();
    void padsInPlace();
    void tellsOnlyWritesThatChangeSomething();
};

void TestSlotTable::padding_data()
{
    QTest::addColumn<SlotValue>("value");
    QTest::addColumn<SlotValue>("expected");
    QTest::newRow("zero-gets-four-zeros") << SlotValue(0.0) << SlotValue(QStringLiteral("00000"));
    QTest::newRow("one-digit") << SlotValue(7.0) << SlotValue(QStringLiteral("00007"));
    QTest::newRow("two-digits") << SlotValue(35.0) << SlotValue(QStringLiteral("00035"));
    QTest::newRow("three-digits") << SlotValue(294.0) << SlotValue(QStringLiteral("00294"));
    QTest::newRow("four-digits") << SlotValue(1023.0) << SlotValue(QStringLiteral("01023"));
    QTest::newRow("code-unchanged")
        << SlotValue(QStringLiteral("00188")) << SlotValue(QStringLiteral("00188"));
    QTest::newRow("short-text-padded")
        << SlotValue(QStringLiteral("3")) << SlotValue(QStringLiteral("00003"));
    QTest::newRow("six-characters-unchanged")
        << SlotValue(123456.0) << SlotValue(QStringLiteral("123456"));
    QTest::newRow("empty-stays-empty") << SlotValue() << SlotValue();
    QTest::newRow("fraction-padded-as-text")
        << SlotValue(2.5) << SlotValue(QStringLiteral("002.5"));
}

void TestSlotTable::padding()
{
    QFETCH(SlotValue, value);
    QFETCH(SlotValue, expected);
    QCOMPARE(padded(value), expected);
}

void TestSlotTable::frames_data()
{
    QTest::addColumn<char>("letter");
    QTest::addColumn<SlotValue>("value");
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("code") << 'B' << SlotValue(QStringLiteral("00003")) << QByteArray()
                          << QByteArray("B00003$");
    QTest::newRow("empty-slot-letter-and-dollar")
        << 'I' << SlotValue() << QByteArray() << QByteArray("I$");
    QTest::newRow("plain-number-as-held")
        << 'H' << SlotValue(300.0) << QByteArray() << QByteArray("H300$");
    QTest::newRow("reference-with-prefix")
        << 'a' << SlotValue(2.0) << QByteArray("0000") << QByteArray("a00002$");
    QTest::newRow("empty-reference-with-prefix")
        << 'a' << SlotValue() << QByteArray("0000") << QByteArray("a0000$");
    QTest::newRow("capital-Z-slot")
        << 'Z' << SlotValue(QStringLiteral("00025")) << QByteArray() << QByteArray("Z00025$");
}

void TestSlotTable::frames()
{
    QFETCH(char, letter);
    QFETCH(SlotValue, value);
    QFETCH(QByteArray, prefix);
    QFETCH(QByteArray, frame);
    QCOMPARE(commandFrame(letter, value, prefix), frame);
}

void TestSlotTable::startsEmptyAndKeepsWhatWasWritten()
{
    SlotTable slots;
    for (char letter : SlotTable::kLetters)
        QVERIFY(std::holds_alternative<std::monostate>(slots.value(letter)));
    slots.setCode('a', 2);
    slots.setNumber('A', 2);
    QCOMPARE(slots.value('a'), SlotValue(QStringLiteral("00002")));
    QCOMPARE(slots.value('A'), SlotValue(2.0));
    QVERIFY(std::holds_alternative<std::monostate>(slots.value('Z')));
}

void TestSlotTable::padsInPlace()
{
    SlotTable slots;
    slots.setNumber('C', 35);
    slots.pad('C');
    QCOMPARE(slots.value('C'), SlotValue(QStringLiteral("00035")));
    slots.pad('D'); // empty stays empty
    QVERIFY(std::holds_alternative<std::monostate>(slots.value('D')));
}

void TestSlotTable::tellsOnlyWritesThatChangeSomething()
{
    SlotTable slots;
    SlotWatch watch(slots);
    QSignalSpy written(&watch, &SlotWatch::written);
    slots.setNumber('C', 35, 1);
    slots.setNumber('C', 35, 1); // the same value by the same writer
    slots.pad('C');
    slots.pad('C');            // padded already
    slots.setCode('C', 35, 1); // what the padding made of it
    slots.setCode('C', 35, 2); // another writer
    slots.setNumber('C', 36, 2);
    slots.pad('Z'); // empty
    QCOMPARE(written.count(), 4);
    for (const QList<QVariant>& told : written)
        QCOMPARE(told.first().value<char>(), 'C');

    // A batch tells each slot once at its end, and only those that changed on the whole.
    written.clear();
    {
        const SlotWatch::Batch batch(&watch);
        slots.setCode('C', 36, 2); // a code on its way, the same number again at the end
        slots.setNumber('C', 36, 2);
        slots.setNumber('A', 3, 2);
        slots.setNumber('A', 4, 2);
        {
            const SlotWatch::Batch inner(&watch);
            slots.setNumber('B', 1, 2);
        }
        QCOMPARE(written.count(), 0);
    }
    QCOMPARE(written.count(), 2);
    QCOMPARE(written.at(0).first().value<char>(), 'A');
    QCOMPARE(written.at(1).first().value<char>(), 'B');
}

QTEST_GUILESS_MAIN(TestSlotTable)
#include "tst_slot_table.moc"
