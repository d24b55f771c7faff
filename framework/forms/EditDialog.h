#pragma once

#include "base/appGlobales.h"
#include "framework/forms/TfFormBase.h"
#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

#include <memory>

class QAction;
class QPushButton;
class QToolBar;
class QVBoxLayout;

namespace dataset {
class MemTable;
}
namespace widgets {
class BarManager;
class DataSource;
class Grid;
} // namespace widgets

// What the single-record dialogs share (the edit form, the detail-line form and the image form),
// and the one way their openers drive them: point dsDADataSource at the table, set Modo, NomMenu,
// CaptionMenu and, from a list form, RejillaManBase; then muestraModal.
//
// The dialog gives them the data modes, the Accept and Cancel buttons, the bars of New, Delete,
// Copy and the record moves, change detection against the values the record held when it was
// prepared, the question before a changed record is left, the close check (OK saves and stays
// open when the save fails; Cancel asks when there are changes) and the profile rights on New,
// Delete, Copy and Accept.
class EditDialog : public TfFormBase {
    Q_OBJECT

public:
    // The bar manager's component name differs by dialog (barmngEdBase, barmngEdDetBase, ...).
    EditDialog(const QString& nombreBarras, QWidget* parent);
    ~EditDialog() override;

    TModoDatos Modo() const { return m_modo; }
    void setModo(TModoDatos modo) { m_modo = modo; }
    widgets::DataSource* dsDADataSource() const { return m_dataSource; }
    // The main table: the data source's.
    dataset::MemTable* tabla() const;
    // The list grid whose updates are suspended while the dialog saves; only the edit form uses it.
    virtual void setRejillaManBase(widgets::Grid* rejilla);
    // Shows the dialog modally; true when it closed with the OK result.
    bool muestraModal();
    // Every way of closing (OK, Cancel, the keys, the window's close box) passes the close check.
    void done(int result) override;

    // The operations; each answers whether it went ahead.
    virtual bool GrabaRegistro() = 0;
    virtual void CancelaCambios() = 0;
    // Whether a field differs from the values the record had when it was prepared. The focus
    // moves to bCancela first, so that the focused editor writes its value.
    virtual bool HayCambios();
    virtual bool NuevoRegistro();
    virtual bool BorraRegistro();
    virtual bool CopiaRegistro();
    virtual bool PrimerRegistro();
    virtual bool RegistroAnterior();
    virtual bool RegistroSiguiente();
    virtual bool UltimoRegistro();
    // May the caller leave the current record: asks to save when it changed.
    bool ConfirmaCambios();

    // The click handlers; each acts only while its button is visible and enabled.
    void bAceptaClick();
    void bCancelaClick();
    void bbtnNuevoClick();
    void bbtnBorrarClick();
    void bbtnCopiarClick();
    void bbtnPrimeroClick();
    void bbtnAnteriorClick();
    void bbtnSiguienteClick();
    void bbtnUltimoClick();

    QPushButton* bAcepta() const { return m_bAcepta; }
    QPushButton* bCancela() const { return m_bCancela; }
    widgets::BarManager* barras() const { return m_barras; }
    QToolBar* barBotones() const;
    QToolBar* barCambioRegistro() const;
    // A bar button by its component name (bbtnNuevo, bbtnPrimero, ...).
    QAction* botonBarra(const QString& nombre) const;
    const QList<core::Variant>& ValoresIniciales() const { return m_valoresIniciales; }

protected:
    // Descendants place their panels here, between the bars and the buttons.
    QVBoxLayout* cuerpo() const { return m_cuerpo; }

    void CargaAyudasTeclado() override;
    void CompruebaPermisos() override;
    void FormShow() override;

    // The close check: whether the dialog may close with that result.
    virtual bool FormCloseQuery(bool aceptar);
    // The OK part of the close check (Accept enabled, focus on bCancela).
    virtual bool CierreAceptado();
    // The image form closes an empty table without saving or asking.
    virtual bool cierraVaciaSinMas() const { return false; }

    // Prepares the dialog for the current record (PreparaFormulario or InicializaFormulario).
    virtual void Prepara() = 0;
    // What New does to the table before the preparation: appends a row.
    virtual void nuevaFila();
    // Deletes the current (saved) record; false when the deletion did not reach its store.
    virtual bool EliminaRegistro() = 0;
    // After a deletion that failed; by default as after any other.
    virtual void trasBorradoFallido();
    // The saving that the answer Yes to the question before leaving a record runs.
    virtual bool GrabaAlConfirmar() { return GrabaRegistro(); }
    // moConsulta is a read-only presentation (false: the detail-line form, which has none).
    virtual bool consultaSoloLectura() const { return true; }
    // The state the bars and buttons take by mode when shown (false: kept as designed).
    virtual bool ajustaBarrasPorModo() const { return true; }
    virtual void ajustaBarras();

    // Rights that depend on the record shown: CompruebaPermisos runs again after every record move
    // and, with trasNuevo, after New.
    void setPermisosPorRegistro(bool trasNuevo)
    {
        m_permisosPorRegistro = true;
        m_permisosTrasNuevo = trasNuevo;
    }

    bool soloLectura() const { return consultaSoloLectura() && m_modo == TModoDatos::moConsulta; }
    // No rows and no row being inserted.
    bool tablaVacia() const;
    void enfocaCancelar();
    void devuelveFoco();
    // The fields' current values become the initial ones.
    void guardaValoresIniciales();
    // After a deletion: closes with OK on an empty table, else edits the current row.
    void continuaTrasBorrar();
    // Closes with Cancel without the close check (nothing to save or ask).
    void cierraSinComprobar();

private:
    enum class Movimiento { Primero, Anterior, Siguiente, Ultimo };
    bool mueve(Movimiento movimiento);
    // A row lies that way from the current one.
    bool puedeMover(Movimiento movimiento) const;
    // The record moves enabled only while they can move, again as the table moves or changes.
    void habilitaMovimientos();
    void sigueMovimientos();
    void botonBarraClick(const QString& nombre, bool (EditDialog::*operacion)());

    TModoDatos m_modo = TModoDatos::moEdicion;
    widgets::DataSource* m_dataSource = nullptr;
    widgets::BarManager* m_barras = nullptr;
    QVBoxLayout* m_cuerpo = nullptr;
    QPushButton* m_bAcepta = nullptr;
    QPushButton* m_bCancela = nullptr;
    QList<core::Variant> m_valoresIniciales;
    QPointer<QWidget> m_controlActivo;
    bool m_sinComprobar = false;
    bool m_permisosPorRegistro = false;
    bool m_permisosTrasNuevo = false;
    // The context of the record moves' rule on the table shown; made again at each show.
    std::unique_ptr<QObject> m_movimientos;
};
