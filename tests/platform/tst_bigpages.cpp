// The big pages of a long list's rows: every piece comes zeroed (the rows
// rely on it for their Null cells), aligned, apart from every other piece,
// across regions and for a piece larger than a region, and all of it goes
// back when the owner clears or ends.
#include "common/testregistry.h"
#include "platform/bigpages.h"

#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

using tv::detail::BigPages;

class BigPagesTest : public QObject {
    Q_OBJECT

private slots:
    void piecesAreZeroedAlignedAndApart()
    {
        const size_t before = BigPages::takenBytes();
        std::vector<std::pair<uint8_t *, size_t>> pieces;
        {
            BigPages pages;
            // Small pieces, pieces that fill regions, and one larger than any region.
            const size_t sizes[] = {1, 63, 4096, size_t(3) << 20, 100, size_t(40) << 20, 7,
                                    size_t(5) << 20};
            for (int round = 0; round < 3; ++round) {
                for (size_t size : sizes) {
                    auto *p = static_cast<uint8_t *>(pages.take(size));
                    QCOMPARE(reinterpret_cast<uintptr_t>(p) % 64, uintptr_t(0));
                    QVERIFY(std::all_of(p, p + size, [](uint8_t b) { return b == 0; }));
                    std::memset(p, 0xA5, size);
                    pieces.emplace_back(p, size);
                }
            }
            std::sort(pieces.begin(), pieces.end());
            for (size_t i = 1; i < pieces.size(); ++i)
                QVERIFY(pieces[i - 1].first + pieces[i - 1].second <= pieces[i].first);
            QVERIFY(BigPages::takenBytes() > before);

            BigPages moved(std::move(pages));
            pages = std::move(moved);   // back, still holding every piece
            QVERIFY(BigPages::takenBytes() > before);
            pages.clear();
            QCOMPARE(BigPages::takenBytes(), before);
            QVERIFY(pages.take(10) != nullptr);   // usable again after a clear
        }
        QCOMPARE(BigPages::takenBytes(), before);
    }
};

TV_REGISTER_TEST(BigPagesTest)
#include "tst_bigpages.moc"
