#pragma once

#include "framework/forms/KeyedEditDialog.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"

// The base of the single-record edit dialogs over a server table: the main table is the data
// source's; accepting saves it through GrabaTabla, with the opening list's grid held still; the
// detail tables of the server are fetched again for each record, the locally cached ones filtered.
// In moConsulta the dialog only browses: no New, Delete or Copy, no Accept, read-only editors.
class TfEdBase : public KeyedEditDialog {
    Q_OBJECT

public:
    explicit TfEdBase(QWidget* parent = nullptr);
    ~TfEdBase() override;

    widgets::Grid* RejillaManBase() const { return m_rejillaManBase.data(); }
    void setRejillaManBase(widgets::Grid* rejilla) override { m_rejillaManBase = rejilla; }

    bool GrabaRegistro() override;
    void CancelaCambios() override;
    // The dialog's text, mask, date, button, combo, time and currency editors, radio buttons and
    // list boxes become read-only; memos and check boxes stay editable.
    void EdicionesSoloLectura();

protected:
    void AbreDetalle(const TDetalle& detalle) override;
    bool EliminaRegistro() override;
    void trasBorradoFallido() override;
    bool GrabaAlConfirmar() override;
    bool CierreAceptado() override;
    void ajustaBarras() override;

private:
    // GrabaRegistro with the list grid's updates suspended.
    bool grabaConRejillaQuieta();

    QPointer<widgets::Grid> m_rejillaManBase;
    dataset::MemTable::Bookmark m_filaBorrada;
};
