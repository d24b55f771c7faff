#pragma once

#include "framework/forms/KeyedEditDialog.h"

// The base of the dialogs that edit one line of a detail table whose master record is being edited
// in another window: accepting only posts the line into the memory table (the master window sends
// the lines when it saves), deleting only deletes it there; nothing reaches the server. Detail
// tables of the line are filtered in memory. There is no read-only presentation and no list grid.
class TfEdDetBase : public KeyedEditDialog {
    Q_OBJECT

public:
    explicit TfEdDetBase(QWidget* parent = nullptr);
    ~TfEdDetBase() override;

    bool GrabaRegistro() override;
    // Cancels the edit of the current line only; lines posted before stay.
    void CancelaCambios() override;
    bool CopiaRegistro() override;

protected:
    void AbreDetalle(const TDetalle& detalle) override;
    bool EliminaRegistro() override;
    bool consultaSoloLectura() const override { return false; }
    bool ajustaBarrasPorModo() const override { return false; }
};
