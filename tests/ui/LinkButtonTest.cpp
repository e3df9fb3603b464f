#include "DialogButtons.h"
#include "TestEnvironment.h"

#include <QImage>
#include <QPushButton>
#include <QWidget>

using namespace tavrin;

namespace {

bool drawsIn(QWidget* w, const QColor& colour)
{
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour.rgb()) return true;
    return false;
}

// A link that cannot be used is drawn grey, as a disabled caption is; an enabled one in the
// link colour.
TEST(LinkButtonTest, DisabledLinkLooksDisabled)
{
    QWidget window;
    QPushButton* link = newLinkButton(QStringLiteral("Add"), QStringLiteral("addLink"), &window);
    window.show();
    const QColor linkColour = link->palette().color(QPalette::Active, QPalette::Link);
    const QColor greyed = link->palette().color(QPalette::Disabled, QPalette::ButtonText);
    ASSERT_NE(linkColour, greyed);
    EXPECT_TRUE(drawsIn(link, linkColour));
    link->setEnabled(false);
    EXPECT_FALSE(drawsIn(link, linkColour));
    EXPECT_TRUE(drawsIn(link, greyed));
}

} // namespace
