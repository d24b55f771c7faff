#include "framework/forms/TfImagen.h"

#include "platform/core/Exception.h"

#include <QtCore/QIODevice>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>
#include <QtGui/QShowEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

TfImagen::TfImagen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fImagen"));
    setWindowTitle(QStringLiteral("Imagen"));
    resize(500, 520);
    setMinimumSize(508 - 8, 554 - 34); // the window's minimum less the frame the desktop adds

    imImagen = new QLabel(this);
    imImagen->setObjectName(QStringLiteral("imImagen"));
    imImagen->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imImagen->setScaledContents(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(imImagen);

    fImagen = this;
}

TfImagen::~TfImagen()
{
    if (fImagen == this)
        fImagen = nullptr;
}

void TfImagen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Growing and shrinking back makes the controls lay themselves out again.
    resize(width(), height() + 10);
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
    TfImagen ventana;
    ventana.imImagen->setPixmap(QPixmap::fromImage(picture));
    ventana.exec();
}
