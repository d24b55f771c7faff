#pragma once

#include "framework/forms/EditDialog.h"

#include <QtCore/QStringList>

class QFrame;
class QLabel;

namespace widgets {
class TextEdit;
}

// One registered detail table: the fields that hold the master's key and their values for the
// current master record.
struct TDetalle {
    QPointer<dataset::MemTable> TablaDetalle;
    QStringList CamposClave;
    QList<core::Variant> ValoresClave;
};

// The edit dialog of a keyed record (the edit form and the detail-line form): the code panel,
// editable only while the record has never been saved, and the detail tables that follow the
// master record's key, registered anew at every preparation.
class KeyedEditDialog : public EditDialog {
    Q_OBJECT

public:
    KeyedEditDialog(const QString& nombreBarras, QWidget* parent);
    ~KeyedEditDialog() override;

    QFrame* pnCodigo() const { return m_pnCodigo; }
    QLabel* lbCodigo() const { return m_lbCodigo; }
    widgets::TextEdit* cdbeCodigo() const { return m_cdbeCodigo; }
    // The descendant's editors go here.
    QFrame* pnDatos() const { return m_pnDatos; }

    void AnadeDetalle(dataset::MemTable* tabla, const QStringList& campos, const QList<core::Variant>& valores);
    void LimpiaDetalles();
    const QList<TDetalle>& Detalles() const { return m_detalles; }
    // LimpiaDetalles, RegistraDetalles, then InicializaFormulario with the code panel editable in
    // moInsercion and moCopia.
    void PreparaFormulario();

protected:
    // Descendants register their detail tables here with AnadeDetalle.
    virtual void RegistraDetalles();
    virtual void InicializaFormulario(bool habilitaCodigo);
    // Brings a registered detail table to the current master's rows.
    virtual void AbreDetalle(const TDetalle& detalle) = 0;
    void CargaAyudasTeclado() override;
    void Prepara() override { PreparaFormulario(); }

    // The code panel and its controls, through HabilitaControles.
    void HabilitaCodigo(bool habilitar);
    // FiltraDetalle on every registered detail table (all, or only the locally cached ones).
    void FiltraDetalles(bool soloLocales);

private:
    QFrame* m_pnCodigo = nullptr;
    QLabel* m_lbCodigo = nullptr;
    widgets::TextEdit* m_cdbeCodigo = nullptr;
    QFrame* m_pnDatos = nullptr;
    QList<TDetalle> m_detalles;
};
