#pragma once

#include "shipments/routines/CodigosEnvio.h"

#include <QtCore/QObject>

class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QWidget;
class TfFormBase;

namespace widgets {
class TextEdit;
}

// The shipment code edits of the scanning windows (charge agency, origin agency, delivery note):
// their masks, Enter and the arrows between controls, Ctrl+C and Ctrl+V (CopiaCodigoEnvio,
// PegaCodigoEnvio), F3 for the agencies list in the agency edits, the move on after six
// characters, the padding when they are left, the agency checked against tbConsAgencias when
// changed, and the short-code layout. Enter in the delivery-note edit is the window's scan field
// (CampoLectura). The window owns it.
class EditsCodigoEnvio : public QObject {
public:
    static constexpr int LargoAgencia = 6;
    static constexpr int LargoAlbaran = 10;

    // The three edits (meCodAgeCargo, meCodAgeOri, meAlbaran) in a row of padre.
    EditsCodigoEnvio(TfFormBase& form, QWidget& padre);

    // Enter and the arrows to the next or previous control, F3 the agencies list: whether the key
    // was one of them.
    static bool TeclaAgencia(TfFormBase& form, QLineEdit& edit, const QKeyEvent& key);

    widgets::TextEdit* meCodAgeCargo() const { return m_ageCargo; }
    widgets::TextEdit* meCodAgeOri() const { return m_ageOri; }
    widgets::TextEdit* meAlbaran() const { return m_albaran; }
    QHBoxLayout* fila() const { return m_fila; }

    // With UsaCodigoCorto the origin agency edit is hidden and the delivery-note edit takes its
    // place; the search goes by charge agency and delivery note.
    void AplicaCodigoCorto();
    // The code as typed (trimmed), without the hidden origin agency of a short code.
    TClaveEnvio Clave() const;
    void setEnabled(bool enabled);
    void setVisible(bool visible);
    void Limpia();

    void AgenciaExit(QLineEdit& edit);
    void AlbaranExit();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool copiaOPega(const QKeyEvent& key);

    TfFormBase& m_form;
    widgets::TextEdit* m_ageCargo = nullptr;
    widgets::TextEdit* m_ageOri = nullptr;
    widgets::TextEdit* m_albaran = nullptr;
    QHBoxLayout* m_fila = nullptr;
};
