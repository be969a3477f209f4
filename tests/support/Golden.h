#pragma once
// Pixel-exact comparison with a golden picture in tests/data/golden. TUVO_UPDATE_GOLDEN=1 writes the picture
// there instead (look at it before committing); a mismatch leaves the picture drawn in the temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <cstdlib>
#include <string>

inline void ExpectGolden(const QImage& Picture, const std::string& Name)
{
    const QString golden = QString::fromStdString(std::string(TUVO_TEST_DATA) + "/golden/" + Name);
    const QImage drawn = Picture.convertToFormat(QImage::Format_RGB32);
    if (std::getenv("TUVO_UPDATE_GOLDEN")) {
        QDir().mkpath(QString::fromStdString(std::string(TUVO_TEST_DATA) + "/golden"));
        ASSERT_TRUE(drawn.save(golden)) << golden.toStdString();
        GTEST_SKIP() << "wrote " << golden.toStdString();
    }
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "no golden picture " << golden.toStdString();
    ASSERT_EQ(drawn.size(), expected.size()) << Name;
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != expected.pixel(x, y) && differing++ == 0) firstX = x, firstY = y;
    if (differing == 0) return;
    const QString kept = QDir::temp().filePath(QString::fromStdString("drawn-" + Name));
    drawn.save(kept);
    ADD_FAILURE() << Name << ": " << differing << " pixels differ, the first at (" << firstX << ", " << firstY
                  << "); drawn picture kept as " << kept.toStdString();
}
