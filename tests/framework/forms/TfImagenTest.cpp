#include "framework/forms/TfImagen.h"

#include "base/gorbSistema.h"
#include "framework/forms/FormStatusBar.h"
#include "platform/core/Exception.h"
#include "tests/support/TempDir.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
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
    // The base form writes the window's designed layout into the working folder.
    testsupport::TempDir dir;
    const QString folder = DirectorioAplicacion();
    setDirectorioAplicacion(dir.path());
    auto restore = qScopeGuard([&folder] { setDirectorioAplicacion(folder); });

    bool seen = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitFor([] { return fImagen && fImagen->isVisible(); }, 5000));
        seen = true;
        EXPECT_TRUE(fImagen->isModal());
        EXPECT_EQ(fImagen->windowTitle(), u"Imagen"_s);
        EXPECT_EQ(fImagen->size(), QSize(500, 520)) << "grown and shrunk back";
        EXPECT_EQ(fImagen->imImagen->pixmap().size(), QSize(640, 480));
        EXPECT_FALSE(fImagen->imImagen->hasScaledContents());
        EXPECT_TRUE(fImagen->sbBase()->isVisible());
        EXPECT_EQ(fImagen->imImagen->geometry(), QRect(0, 0, 500, fImagen->sbBase()->y())) << "above the status bar";
        fImagen->accept();
    });
    MuestraImagen(stream);
    EXPECT_TRUE(seen);
    EXPECT_EQ(fImagen, nullptr);
    EXPECT_TRUE(QFileInfo::exists(DirectorioAplicacion() + u"ini/fImagen.dft"_s));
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
