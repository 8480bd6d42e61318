/*
 * Nests three widgets in a window and checks that MediaQuery answers with the closest override at
 * or above the widget asked about, and with the window's own size when there is none.
 */
#include <ui/layout/media_query.h>

#include <QWidget>

#include <gtest/gtest.h>

using namespace ivra::ui;

TEST(MediaQueryTest, NearestOverrideWinsElseTheWindowSize)
{
    QWidget window;
    window.resize(390, 844);
    auto *column = new QWidget(&window);
    auto *page = new QWidget(column);
    auto *leaf = new QWidget(page);

    EXPECT_EQ(MediaQuery::of(leaf).size, QSizeF(390, 844));

    MediaQuery::setOverride(column, { .size = QSizeF(500, 844) });
    MediaQuery::setOverride(page, { .size = QSizeF(520, 844) });
    EXPECT_EQ(MediaQuery::of(leaf).size, QSizeF(520, 844));
    EXPECT_EQ(MediaQuery::of(column).size, QSizeF(500, 844));
    EXPECT_EQ(MediaQuery::of(&window).size, QSizeF(390, 844));

    // With the page's 520 gone, the leaf falls through to the column's 500.
    MediaQuery::clearOverride(page);
    EXPECT_FALSE(MediaQuery::hasOverride(page));
    EXPECT_EQ(MediaQuery::of(leaf).size, QSizeF(500, 844));
}
