/*
 * Pins down the byte layout of a track log by encoding and decoding in memory and comparing exact
 * bytes. The layout is little-endian: a 16-bit band count, a 16-bit length and Windows-1252 bytes
 * for each name, a 16-bit square count, then records of a four-byte square, two 32-bit floats and
 * a 16-bit status per band. FavoriteBandBytes and FavoriteBandLog describe one small log from both
 * sides, and several tests cut or alter it. The tests share no state, so they can run in any
 * order.
 */
#include "trktestutil.h"

#include "logdata/cp1252.h"
#include "logdata/trkcodec.h"

#include <QTest>
#include <QtEndian>

#include <bit>
#include <cstring>

namespace {

// fromHex skips characters that are not hex digits, so the spaces in the literals only group
// fields and add no bytes.
QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// The offsets used further down come from this layout: band count at 0, name length at 2, name at
// 4 to 16, square count at 17, square at 19, latitude at 23, longitude at 27, status at 31, 33
// bytes in all. Changing the name's length moves everything after it.
QByteArray FavoriteBandBytes() {
    return Hex("0100 0D00") + "Favorite Band" + Hex("0100") + "FN42" +
           Hex("00408345 0000E1C5 0100");
}

// Must stay the decoded twin of FavoriteBandBytes: 4200.0f is 0x45834000, stored as 00 40 83 45,
// and -7200.0f is 0xC5E10000, stored as 00 00 E1 C5.
TrackLog FavoriteBandLog() {
    TrackLog log;
    log.BandNames = {QStringLiteral("Favorite Band")};
    GridEntry e;
    e.Square = QStringLiteral("FN42");
    e.SquareLat = 4200.0f;
    e.SquareLong = -7200.0f;
    // Statuses are indexed from 1, so the first band's status is at index 1 and not 0.
    e.BandStatus[1] = 1;
    log.Entries = {e};
    return log;
}

QByteArray Fixture(const QString& name) {
    // TRK_FIXTURE_DIR has to be a string literal supplied by the build, because it is joined to
    // the slash at compile time.
    return trktest::ReadAll(QStringLiteral(TRK_FIXTURE_DIR "/") + name);
}

} // namespace

class TrkCodecTest : public QObject {
    Q_OBJECT

private slots:
    void exampleBothWays() {
        const QByteArray file = Fixture(QStringLiteral("favorite-band-fn42.trk"));
        // 2 + 2 + 13 + 2 + 4 + 4 + 4 + 2 = 33. Checking the fixture against the literal bytes
        // first keeps a damaged fixture from looking like a codec error.
        QCOMPARE(file.size(), 33);
        QCOMPARE(file, FavoriteBandBytes());

        const auto decoded = DecodeTrackLog(file);
        QVERIFY(decoded);
        QCOMPARE(*decoded, FavoriteBandLog());
        QCOMPARE(EncodeTrackLog(FavoriteBandLog()), file);
    }

    // Each row breaks one rule and keeps the rest plausible, so that a rejection can be traced to
    // that rule. Counts and lengths are signed 16-bit: FFFF reads as -1, 0080 as -32768 and FF7F
    // as 32767.
    void rejectsInvalid_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray ok = FavoriteBandBytes();
        // Eleven one-letter names and a square count of 0 make a complete log, which leaves the
        // band count as the only reason to refuse it. Ten bands are accepted elsewhere in these
        // tests.
        QByteArray elevenBands = Hex("0B00");
        for (int k = 0; k < 11; ++k)
            elevenBands += Hex("0100") + "x";
        elevenBands += Hex("0000");

        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("half a band count") << Hex("01");
        QTest::newRow("band count 0") << Hex("0000 0000");
        QTest::newRow("band count 11, otherwise whole") << elevenBands;
        QTest::newRow("band count -1") << Hex("FFFF") + ok.mid(2);
        QTest::newRow("band count -32768") << Hex("0080") + ok.mid(2);
        QTest::newRow("negative name length") << Hex("0100 FFFF") + ok.mid(4);
        QTest::newRow("name length past the end") << Hex("0100 FF7F") + ok.mid(4);
        QTest::newRow("negative square count") << Hex("0100 0000 FFFF");
        // The cuts follow the offsets of the 33-byte log: 9 falls inside the name at 4 to 16, 17
        // just before the square count, 18 between its two bytes, 21 inside the square, 25 inside
        // the latitude and 32 between the two status bytes.
        QTest::newRow("ends mid-name") << ok.left(9);
        QTest::newRow("ends before square count") << ok.left(17);
        QTest::newRow("ends mid-square count") << ok.left(18);
        QTest::newRow("ends mid-square") << ok.left(21);
        QTest::newRow("ends mid-corner") << ok.left(25);
        QTest::newRow("ends mid-status") << ok.left(32);
        // The head announces two squares, which need 28 bytes with one band, but mid(19) supplies
        // a single 14-byte record.
        QTest::newRow("square count beyond the records") << Hex("0100 0000 0200") + ok.mid(19);
        // The 20 zero bytes are ten empty name lengths. 32767 squares of 32 bytes would need
        // 1,048,544 bytes while 64 follow, so the count has to be checked against the bytes that
        // are there.
        QTest::newRow("huge square count, few bytes")
            << Hex("0A00") + QByteArray(20, '\0') + Hex("FF7F") + QByteArray(64, 'x');
    }
    void rejectsInvalid() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!DecodeTrackLog(bytes));
    }

    // The counts at the head fix the length of everything after them, so
    // cutting a log short anywhere must be noticed.
    void everyShortenedLogRejected() {
        // Three bands and one longer name put cuts inside names, counts and records alike. The
        // full log is decoded first, since otherwise the loop could pass on a log that is invalid
        // at any length.
        TrackLog log = trktest::MakeLog(3, 4);
        log.BandNames[1] = QStringLiteral("twenty metres");
        const QByteArray full = EncodeTrackLog(log);
        QVERIFY(DecodeTrackLog(full));
        for (qsizetype n = 0; n < full.size(); ++n)
            QVERIFY2(!DecodeTrackLog(full.left(n)), qPrintable(QString::number(n)));
    }

    // The tail is dropped on decoding and not kept anywhere, so encoding again gives the 33 bytes
    // without it. This is why a file's size can't be judged from a successful decode.
    void trailingBytesIgnored() {
        const QByteArray withTail = FavoriteBandBytes() + "trailing junk" + Hex("0A00FFFF");
        const auto decoded = DecodeTrackLog(withTail);
        QVERIFY(decoded);
        QCOMPARE(*decoded, FavoriteBandLog());
        QCOMPARE(EncodeTrackLog(*decoded), FavoriteBandBytes());
    }

    void emptyBandNameAndNoSquares() {
        TrackLog log;
        log.BandNames = {QString(), QStringLiteral("6m")};
        const QByteArray bytes = EncodeTrackLog(log);
        QCOMPARE(bytes, Hex("0200 0000 0200") + "6m" + Hex("0000"));
        // The arguments are bands, bytes in all names together and squares: 2 + 2 * 2 + 2 + 2 = 10
        // bytes here.
        QCOMPARE(bytes.size(), TrackLogFileSize(2, 2, 0));
        const auto decoded = DecodeTrackLog(bytes);
        QVERIFY(decoded);
        QCOMPARE(decoded->BandNames.size(), std::size_t{2});
        QVERIFY(decoded->BandNames[0].isEmpty());
        QVERIFY(decoded->Entries.empty());
    }

    // A record takes 12 bytes for the square and its corner, plus 2 for each band: 12 + 2 * 1 = 14
    // and 12 + 2 * 10 = 32.
    void recordLengthFollowsBandCount_data() {
        QTest::addColumn<int>("bands");
        QTest::addColumn<int>("recordBytes");
        QTest::newRow("1 band: 14-byte records") << 1 << 14;
        QTest::newRow("10 bands: 32-byte records") << 10 << 32;
    }
    void recordLengthFollowsBandCount() {
        QFETCH(int, bands);
        QFETCH(int, recordBytes);
        TrackLog log = trktest::MakeLog(bands, 3);
        // Marks the last band of the last square, so a codec that is off by one in the status
        // index puts the 2 in the wrong place or loses it.
        log.Entries[2].BandStatus[static_cast<std::size_t>(bands)] = 2;
        const QByteArray bytes = EncodeTrackLog(log);
        // MakeLog's names take two bytes each, except that the ten-band log has one byte more.
        // With ten bands the head is 2 + 20 + 21 + 2 = 45 bytes and the log 45 + 96 = 141.
        const qsizetype head = TrackLogFileSize(bands, 2 * bands + (bands == 10 ? 1 : 0), 0);
        QCOMPARE(bytes.size(), head + 3 * recordBytes);
        // The last status of the last record is the file's last two bytes.
        QCOMPARE(bytes.right(2), Hex("0200"));
        // One record past the head is the second square. Finding its name there shows that the
        // record length is right between records too, not just in the total.
        QCOMPARE(bytes.mid(head + recordBytes, 4), QByteArray("AA01"));
        const auto decoded = DecodeTrackLog(bytes);
        QVERIFY(decoded);
        QCOMPARE(*decoded, log);
    }

    // The rows are bit patterns and not floats because a NaN equals nothing, itself included, and
    // negative zero equals zero. A comparison of floats would fail on the first and miss a lost
    // sign on the second.
    void cornersBitForBit_data() {
        QTest::addColumn<uint32_t>("bits");
        QTest::newRow("4200.0") << std::bit_cast<uint32_t>(4200.0f);
        QTest::newRow("-18000.0") << std::bit_cast<uint32_t>(-18000.0f);
        QTest::newRow("8900.0") << std::bit_cast<uint32_t>(8900.0f);
        QTest::newRow("negative zero") << 0x80000000u;
        QTest::newRow("smallest subnormal") << 0x00000001u;
        QTest::newRow("infinity") << 0x7F800000u;
        QTest::newRow("quiet NaN with payload") << 0x7FC12345u;
        QTest::newRow("not a whole hundred") << std::bit_cast<uint32_t>(4242.4242f);
    }
    void cornersBitForBit() {
        QFETCH(uint32_t, bits);
        TrackLog log = FavoriteBandLog();
        log.Entries[0].SquareLat = std::bit_cast<float>(bits);
        // The inverted bits give the longitude a different pattern, which exposes swapped corners
        // and adds cases: the inverse of 0x80000000 is 0x7FFFFFFF, a NaN.
        log.Entries[0].SquareLong = std::bit_cast<float>(~bits);
        const QByteArray bytes = EncodeTrackLog(log);
        uint32_t stored = 0;
        // Latitude starts at 2 + 2 + 13 + 2 + 4 = 23, which is not aligned for a 32-bit read,
        // hence the memcpy.
        std::memcpy(&stored, bytes.constData() + 23, 4);
        QCOMPARE(stored, qToLittleEndian(bits));
        const auto decoded = DecodeTrackLog(bytes);
        QVERIFY(decoded);
        QCOMPARE(std::bit_cast<uint32_t>(decoded->Entries[0].SquareLat), bits);
        QCOMPARE(std::bit_cast<uint32_t>(decoded->Entries[0].SquareLong), ~bits);
        QCOMPARE(EncodeTrackLog(*decoded), bytes);
    }

    // Files from elsewhere: whatever a reader accepts, it writes back as it was.
    void oddValuesWrittenBackUnchanged() {
        // Three bands named by 80 81 9D FF, by nothing and by 00 0A 0D, then three records of 12 +
        // 3 * 2 = 18 bytes. The first holds a NaN and a tiny negative number as corners and the
        // statuses 3, -1 and 32767; the second has a zero byte in its square.
        const QByteArray bytes = Hex("0300") + Hex("0400") + Hex("80819DFF") + Hex("0000") +
                                 Hex("0300") + Hex("000A0D") + Hex("0300") +                 //
                                 "zz!?" + Hex("0000C07F 01000080") + Hex("0300 FFFF FF7F") + //
                                 Hex("00FF8081") + Hex("00000000 00000000") +
                                 Hex("0080 0000 0000") + //
                                 "FN42" + Hex("00408345 0000E1C5") + Hex("0000 0000 0000");
        const auto decoded = DecodeTrackLog(bytes);
        QVERIFY(decoded);
        // 80 is the euro sign in Windows-1252, while 81 and 9D have no character there and are
        // carried as the control codes of the same number, so they can be written back.
        QCOMPARE(decoded->BandNames[0], QString::fromUtf16(u"\u20AC\u0081\u009D\u00FF"));
        QCOMPARE(decoded->Entries[0].BandStatus[1], int16_t{3});
        QCOMPARE(decoded->Entries[0].BandStatus[2], int16_t{-1});
        QCOMPARE(decoded->Entries[1].BandStatus[1], int16_t{-32768});
        // The zero byte at the front of this square must not end the text early.
        QCOMPARE(decoded->Entries[1].Square.size(), 4);
        QCOMPARE(EncodeTrackLog(*decoded), bytes);
    }

    void namesInWindows1252_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("Latin-1 letter and euro sign")
            << QString::fromUtf16(u"Caf\u00E9 \u20AC") << Hex("436166E92080");
        QTest::newRow("quotes and dashes from 80-9F")
            << QString::fromUtf16(u"\u201Cx\u201D\u2013\u0178") << Hex("937894969F");
        QTest::newRow("characters outside 1252 become ?")
            << QString::fromUtf16(u"\u65E5\u672C m") << QByteArray("?? m");
        QTest::newRow("a character beyond the BMP is one ?")
            << QString::fromUtf16(u"a\U0001F600b") << QByteArray("a?b");
        // Byte 80 already means the euro sign, so U+0080 has no byte of its own and becomes a
        // question mark.
        QTest::newRow("a C1 control 1252 lacks")
            << QString::fromUtf16(u"\u0080") << QByteArray("?");
    }
    void namesInWindows1252() {
        QFETCH(QString, name);
        QFETCH(QByteArray, stored);
        TrackLog log;
        log.BandNames = {name};
        const QByteArray bytes = EncodeTrackLog(log);
        // The length field counts stored bytes, not UTF-16 units: "a", an emoji and "b" are four
        // units in the QString but three bytes in the file.
        QCOMPARE(qFromLittleEndian<int16_t>(bytes.constData() + 2), int16_t(stored.size()));
        QCOMPARE(bytes.mid(4, stored.size()), stored);
        // The round trip starts from the stored bytes because the name itself may be lossy: once a
        // character has become "?", it can't be recovered.
        QCOMPARE(ToCp1252(FromCp1252(stored)), stored);
    }

    void everyByteSurvivesText() {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = static_cast<char>(b);
        const QString text = FromCp1252(all);
        // One UTF-16 unit for each byte, zero included. The decoder relies on such a mapping to
        // give back names it did not write.
        QCOMPARE(text.size(), 256);
        QCOMPARE(ToCp1252(text), all);
    }

    // Fixtures: the seeds of the fuzzer and the inputs it turned up. A valid
    // one must encode back to exactly the bytes the decoder consumed.
    void fixtures_data() {
        // Rows with valid false leave the last three columns at 0, since the test returns before
        // using them. For the others, consumed is 4 + 2 * bands + name bytes + squares * (12 + 2 *
        // bands); with three bands and no squares, 12 leaves two bytes for names.
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("bands");
        QTest::addColumn<int>("squares");
        QTest::addColumn<qsizetype>("consumed");
        QTest::newRow("the one-band example")
            << QStringLiteral("favorite-band-fn42.trk") << true << 1 << 1 << qsizetype{33};
        QTest::newRow("seed: ten bands, two squares")
            << QStringLiteral("seed-ten-bands-two-squares.trk") << true << 10 << 2
            << qsizetype{118};
        QTest::newRow("seed: empty names, no squares")
            << QStringLiteral("seed-empty-names-no-squares.trk") << true << 3 << 0 << qsizetype{12};
        QTest::newRow("seed: odd statuses, squares and corners")
            << QStringLiteral("seed-odd-values.trk") << true << 3 << 3 << qsizetype{71};
        QTest::newRow("fuzz: one trailing byte ignored")
            << QStringLiteral("fuzz-valid-with-trailing-byte.trk") << true << 1 << 0
            << qsizetype{51};
        QTest::newRow("fuzz: ten bands with high-byte names")
            << QStringLiteral("fuzz-ten-bands-high-byte-names.trk") << true << 10 << 3
            << qsizetype{151};
        QTest::newRow("fuzz: one band, ten squares")
            << QStringLiteral("fuzz-one-band-ten-squares.trk") << true << 1 << 10 << qsizetype{159};
        QTest::newRow("fuzz: a single byte")
            << QStringLiteral("fuzz-one-byte.trk") << false << 0 << 0 << qsizetype{0};
        QTest::newRow("fuzz: band count 17027")
            << QStringLiteral("fuzz-band-count-17027.trk") << false << 0 << 0 << qsizetype{0};
        QTest::newRow("fuzz: band count -768")
            << QStringLiteral("fuzz-band-count-negative.trk") << false << 0 << 0 << qsizetype{0};
        QTest::newRow("fuzz: negative name length")
            << QStringLiteral("fuzz-negative-name-length.trk") << false << 0 << 0 << qsizetype{0};
        QTest::newRow("fuzz: name runs past the end")
            << QStringLiteral("fuzz-name-past-end.trk") << false << 0 << 0 << qsizetype{0};
        QTest::newRow("fuzz: ends in the band list")
            << QStringLiteral("fuzz-ends-in-band-list.trk") << false << 0 << 0 << qsizetype{0};
        QTest::newRow("fuzz: negative square count")
            << QStringLiteral("fuzz-negative-square-count.trk") << false << 0 << 0 << qsizetype{0};
        QTest::newRow("fuzz: 16400 squares announced in 7 bytes")
            << QStringLiteral("fuzz-square-count-16400-in-7-bytes.trk") << false << 0 << 0
            << qsizetype{0};
    }
    void fixtures() {
        QFETCH(QString, file);
        QFETCH(bool, valid);
        QFETCH(int, bands);
        QFETCH(int, squares);
        QFETCH(qsizetype, consumed);
        const QByteArray bytes = Fixture(file);
        // The decoder refuses an empty array as well, so without this check a row that expects a
        // refusal would pass with its fixture absent.
        QVERIFY2(!bytes.isEmpty(), "fixture missing");
        const auto decoded = DecodeTrackLog(bytes);
        QCOMPARE(decoded.has_value(), valid);
        if (!valid)
            return;
        QCOMPARE(int(decoded->BandNames.size()), bands);
        QCOMPARE(int(decoded->Entries.size()), squares);
        // Comparing with the first consumed bytes, and not the whole file, allows for the fixture
        // that has a trailing byte.
        QCOMPARE(EncodeTrackLog(*decoded), bytes.left(consumed));
    }
};

// The codec needs no window system, so the tests run on a core application. The moc include that
// follows is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TrkCodecTest)
#include "tst_trkcodec.moc"
