#pragma once

#include "framework/forms/EditDialog.h"

#include <memory>

class ImageTransfer;
class QFileDialog;
class QFrame;
class QToolBar;

namespace widgets {
class ImageEdit;
class Memo;
} // namespace widgets

// The base of the dialogs that edit one JPEG picture of a record (its bytes, name, type and
// remarks). The dialog's table is the owner's client-side list of pictures: accepting stores the
// picture on the server at once, deleting removes it there, and the list only mirrors that.
class TfEdImgBase : public EditDialog {
    Q_OBJECT

public:
    explicit TfEdImgBase(QWidget* parent = nullptr);
    ~TfEdImgBase() override;

    // The image table's field that holds the owner record's GUID, and that GUID.
    const QString& NombreGuidRel() const { return m_nombreGuidRel; }
    void setNombreGuidRel(const QString& nombre) { m_nombreGuidRel = nombre; }
    const QString& ValorGuidRel() const { return m_valorGuidRel; }
    void setValorGuidRel(const QString& valor) { m_valorGuidRel = valor; }
    // The server table of pictures named in the service calls.
    const QString& NomTabla() const { return m_nomTabla; }
    void setNomTabla(const QString& nombre) { m_nomTabla = nombre; }
    // The server calls; the client data module's maintenance service unless replaced.
    void setTransferencia(std::unique_ptr<ImageTransfer> transferencia);

    // The largest picture file, in whole KB, is one below this.
    static constexpr int LimiteKB = 500;

    bool GrabaRegistro() override;
    void CancelaCambios() override;
    void InicializaFormulario();

    void tbtnCargarClick();
    // The loading of a chosen file: a ".jpg" below the size limit, else a message and no change.
    void CargaFichero(const QString& fichero);
    void tbtnLimpiarClick();
    void tbtnVerTamannoOriginalClick();

    widgets::ImageEdit* imdbImagen() const { return m_imdbImagen; }
    widgets::Memo* mdbObs() const { return m_mdbObs; }
    QFileDialog* odlgFichero() const { return m_odlgFichero; }

protected:
    void Prepara() override { InicializaFormulario(); }
    // The preparation of moInsercion appends the row.
    void nuevaFila() override {}
    bool EliminaRegistro() override;
    bool cierraVaciaSinMas() const override { return true; }

private:
    // Puts the current row into edit when it browses, for a write.
    dataset::MemTable& filaEditable();

    QString m_nombreGuidRel;
    QString m_valorGuidRel;
    QString m_nomTabla;
    std::unique_ptr<ImageTransfer> m_transferencia;
    widgets::ImageEdit* m_imdbImagen = nullptr;
    widgets::Memo* m_mdbObs = nullptr;
    QFileDialog* m_odlgFichero = nullptr;
};
