#pragma once

#include "framework/forms/TfFormBase.h"

class QIODevice;
class QLabel;

// A picture at its own size in a window of its own ("Imagen"), shown modally by MuestraImagen.
class TfImagen : public TfFormBase {
    Q_OBJECT

public:
    explicit TfImagen(QWidget* parent = nullptr);
    ~TfImagen() override;

    QLabel* imImagen = nullptr;

protected:
    void FormShow() override;
};

// The window while it is shown.
inline TfImagen* fImagen = nullptr;

// Reads a JPEG picture from the start of the stream and shows it modally. core::FormatError, with
// nothing shown, when the stream holds no JPEG picture (core::IoError when it cannot be read).
void MuestraImagen(QIODevice& stream);
