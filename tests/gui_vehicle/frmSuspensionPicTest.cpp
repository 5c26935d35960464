// The suspension picture window: where its picture comes from, its size and its push-pin.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "editors/vehicle/gui/frmSuspensionPic.h"
#include "tests/gui_vehicle/VehicleWindowFixture.h"

namespace {

// Every test writes its files and sets ProjectHeader.PictureFile before it constructs
// frmSuspensionPic, because PictureLoaded() is asked straight after construction with no load call
// in between.
class PictureWindowTest : public VehicleWindowTest {
protected:
    // ASSERT_TRUE in a helper returns from the helper only; after a failed save the calling test
    // still runs on and fails again at its own checks.
    void SavePicture(const std::string& path, int w, int h, QColor colour) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(path), "JPG"));
    }
    // Samples one pixel in the middle of the picture. JPEG is lossy, so callers compare a channel
    // with a limit, such as red below 60 for blue, and not with an exact colour.
    static QColor Centre(const frmSuspensionPic& w) {
        const QImage shown = w.imgSuspension->pixmap().toImage();
        return shown.pixelColor(shown.width() / 2, shown.height() / 2);
    }
};

TEST_F(PictureWindowTest, ThePictureOfTheModelFolderSizesTheWindow) {
    SavePicture(dir.Path("axle.jpg"), 300, 200, Qt::blue);
    ProjectHeader.PictureFile = "\\axle.jpg";  // as older model files carry it
    frmSuspensionPic w;
    ASSERT_TRUE(w.PictureLoaded());
    EXPECT_EQ(w.windowTitle(), "Suspension Picture");
    EXPECT_EQ(w.imgSuspension->pixmap().size(), QSize(300, 200));
    // 4500 + 360 by 3000 + 660 layout units, 15 to the pixel.
    EXPECT_EQ(w.size(), QSize((4500 + 360) / 15, (3000 + 660) / 15));
    EXPECT_EQ(w.pos(), QPoint(0, 0));
    EXPECT_FALSE(w.chkPushPin->icon().isNull());
    EXPECT_LT(Centre(w).red(), 60);

    w.show();
    // The expected picture is 576 by 484: the width keeps the 24 pixels (360 / 15) of the opening
    // size, while the height leaves 16, not the opening 44 (660 / 15).
    w.resize(600, 500);
    EXPECT_EQ(w.imgSuspension->size(), QSize(600 - 24, 500 - 16)) << "resizing stretches the picture";
    EXPECT_TRUE(w.imgSuspension->hasScaledContents());
}

TEST_F(PictureWindowTest, WithoutAPictureInTheModelFolderTheProgramFoldersTemplateIsShown) {
    SavePicture(dir.Path("Template.jpg"), 120, 80, Qt::red);
    ProjectHeader.PictureFile = "\\Template.jpg";
    // Saving the model into a subfolder leaves Template.jpg outside the model's own folder, so a
    // loaded picture proves the second place was searched. Both steps must come before the window
    // is made.
    std::filesystem::create_directory(dir.Path("models"));
    ASSERT_TRUE(Save(dir.Path("models/m.kvm")));
    frmSuspensionPic w;
    ASSERT_TRUE(w.PictureLoaded());
    EXPECT_EQ(w.imgSuspension->pixmap().size(), QSize(120, 80));
    EXPECT_GT(Centre(w).red(), 200);
}

TEST_F(PictureWindowTest, TheShippedTemplatePictureIsThePreset) {
    dir.ProvideResources({"Template.jpg"});
    ProjectHeader.PictureFile = "\\Template.jpg";  // what the main window presets
    std::filesystem::create_directory(dir.Path("models"));
    ASSERT_TRUE(Save(dir.Path("models/m.kvm")));
    frmSuspensionPic w;
    EXPECT_TRUE(w.PictureLoaded());
    EXPECT_FALSE(w.imgSuspension->pixmap().isNull());
}

TEST_F(PictureWindowTest, AFileThatIsNoPictureLeavesAnEmptyWindow) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the window reads it.
    std::ofstream(dir.Path("broken.jpg")) << "not a picture";
    ProjectHeader.PictureFile = "broken.jpg";
    frmSuspensionPic w;
    w.show();
    EXPECT_FALSE(w.PictureLoaded());
    EXPECT_TRUE(w.imgSuspension->pixmap().isNull());
    EXPECT_EQ(w.size(), QSize(6405 / 15, 5730 / 15)) << "the designed size";
    EXPECT_TRUE(w.chkPushPin->icon().isNull());
    const QSize before = w.imgSuspension->size();
    w.resize(700, 600);
    EXPECT_EQ(w.imgSuspension->size(), before) << "no stretching without a picture";
}

TEST_F(PictureWindowTest, ThePushPinKeepsTheWindowOnTopUntilReleased) {
    SavePicture(dir.Path("axle.jpg"), 300, 200, Qt::blue);
    ProjectHeader.PictureFile = "axle.jpg";
    frmSuspensionPic w;
    w.show();
    const QImage released = w.chkPushPin->icon().pixmap(24, 24).toImage();
    // The whole pin shows on the button, not a sliver at its edge: its red head stands upright.
    const QImage face = w.grab(w.chkPushPin->geometry()).toImage();
    // The box starts inside out so that the first red pixel sets all four edges. With no red pixel
    // at all, right - left is negative and the checks below fail.
    int left = face.width(), right = -1, top = face.height(), bottom = -1;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) {
            QColor c = face.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90)
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    EXPECT_GE(right - left, 5);
    EXPECT_GE(bottom - top, 10);
    // A click in the middle of the pin reaches it.
    EXPECT_EQ(w.childAt(w.chkPushPin->geometry().center()), w.chkPushPin);
    // QTest sends the click straight to the button even if another widget covers it, hence the
    // childAt check before it.
    QTest::mouseClick(w.chkPushPin, Qt::LeftButton, {}, w.chkPushPin->rect().center());
    EXPECT_TRUE(w.chkPushPin->isChecked());
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    // Changing the window flags of a shown Qt widget hides it, so this fails if the window isn't
    // shown again after the pin is pressed.
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(w.chkPushPin->icon().pixmap(24, 24).toImage(), released) << "the pressed image";
    w.chkPushPin->click();
    EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.size(), QSize((4500 + 360) / 15, (3000 + 660) / 15));
    WindowTest::Shot(&w, "frmSuspensionPic");
}

}  // namespace
