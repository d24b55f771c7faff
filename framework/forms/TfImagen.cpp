/*
 * Shows one JPEG picture in a modal window. MuestraImagen rewinds and decodes the stream first,
 * then builds the window, gives its label the pixmap and blocks in exec() until it is closed. The
 * constructor puts the window in the global fImagen and the destructor takes it out.
 */
#include "framework/forms/TfImagen.h"

#include "platform/core/Exception.h"

#include <QtCore/QIODevice>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>

#include <memory>

TfImagen::TfImagen(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(QStringLiteral("fImagen"));
    setWindowTitle(QStringLiteral("Imagen"));
    resize(500, 520);
    setMinimumSize(500, 520); // the window's 508 x 554 less the frame the desktop adds

    imImagen = new QLabel(this);
    imImagen->setObjectName(QStringLiteral("imImagen"));
    imImagen->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imImagen->setScaledContents(false);
    setContenido(imImagen);

    fImagen = this;
}

TfImagen::~TfImagen()
{
    // If a second window has replaced the pointer meanwhile, closing this one must not blank it.
    if (fImagen == this)
        fImagen = nullptr;
}

void TfImagen::FormShow()
{
    TfFormBase::FormShow();
    // Growing and shrinking back makes the controls lay themselves out again.
    resize(width(), height() + 10);
    // Undoes the line before: 520 goes to 530 and back to 520.
    resize(width(), height() - 10);
}

void MuestraImagen(QIODevice& stream)
{
    if (!stream.isOpen() || !stream.seek(0))
        throw core::IoError(QStringLiteral("The picture's stream cannot be read from its start"));
    QImageReader reader(&stream, "jpeg");
    const QImage picture = reader.read();
    if (picture.isNull())
        throw core::FormatError(QStringLiteral("Not a JPEG picture: ") + reader.errorString());
    const std::unique_ptr<TfImagen> ventana(TfFormBase::Nuevo<TfImagen>());
    ventana->imImagen->setPixmap(QPixmap::fromImage(picture));
    ventana->exec();
}
