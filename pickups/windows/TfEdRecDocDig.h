#pragma once

#include "framework/forms/TfEdBase.h"

namespace widgets {
class TextEdit;
}

// "Asociar documento de digitalización": links one digitised document to the pickup the list
// shows; the pickup code is shown read-only, the document typed. No bars: one record, saved on
// Accept.
class TfEdRecDocDig : public TfEdBase {
    Q_OBJECT

public:
    explicit TfEdRecDocDig(QWidget* parent = nullptr);
    ~TfEdRecDocDig() override;

    widgets::TextEdit* cdbeCodRec = nullptr;
    widgets::TextEdit* cdbeDocDig = nullptr;

protected:
    void CargaAyudasTeclado() override;
    void CompruebaPermisos() override;
    void InicializaFormulario(bool habilitaCodigo) override;
    void ajustaBarras() override;
};
