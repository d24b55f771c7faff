#include "framework/forms/TfImagen.h"

#include "platform/core/Exception.h"

#include <QtCore/QBuffer>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(TfImagen, MuestraImagenShowsTheJpegAtItsOwnSizeModallyAndFreesTheWindow)
{
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray jpeg;
    {
        QBuffer out(&jpeg);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&out, "JPG"));
    }
    QBuffer stream(&jpeg);
    stream.open(QIODevice::ReadOnly);
    stream.seek(jpeg.size()); // read from the start whatever the position

    bool seen = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitFor([] { return fImagen && fImagen->isVisible(); }, 5000));
        seen = true;
        EXPECT_TRUE(fImagen->isModal());
        EXPECT_EQ(fImagen->windowTitle(), u"Imagen"_s);
        EXPECT_EQ(fImagen->size(), QSize(500, 520)) << "grown and shrunk back";
        EXPECT_EQ(fImagen->imImagen->pixmap().size(), QSize(640, 480));
        EXPECT_FALSE(fImagen->imImagen->hasScaledContents());
        EXPECT_EQ(fImagen->imImagen->geometry(), fImagen->rect());
        fImagen->accept();
    });
    MuestraImagen(stream);
    EXPECT_TRUE(seen);
    EXPECT_EQ(fImagen, nullptr);
}

TEST(TfImagen, AStreamWithoutAJpegShowsNothing)
{
    QByteArray bytes("not a picture");
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    EXPECT_THROW(MuestraImagen(stream), core::FormatError);
    EXPECT_EQ(fImagen, nullptr);
    QBuffer closed;
    EXPECT_THROW(MuestraImagen(closed), core::IoError);
}
