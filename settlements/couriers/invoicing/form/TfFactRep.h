#pragma once

#include "framework/forms/TfFormBase.h"
#include "settlements/couriers/invoicing/form/ModeloFactRep.h"

#include <memory>

class ComandosFormulario;
class MarcadoRejilla;
class QFrame;
class QTabWidget;

namespace widgets {
class BarManager;
class Grid;
class GridTableView;
} // namespace widgets

namespace liquidaciones {
class PaginaFechasFactRep;
class PaginaProveedoresFactRep;
class PaginaRepartidoresFactRep;
} // namespace liquidaciones

// "Facturación de repartidores": a branch's courier days of a range, by couriers and providers,
// with their deliveries, pickups, services and charges; "Calcular" has the server compute them
// again on a worker of its own while the window shows the server's progress. From here the user
// marks rows, opens a courier day's extras, validates the settlements pending invoicing, undoes a
// validation and prints the marked rows.
class TfFactRep : public TfFormBase {
    Q_OBJECT

public:
    static constexpr auto Clase = u"TfFactRep";

    explicit TfFactRep(QWidget* parent = nullptr);
    ~TfFactRep() override;

    void bbtnAplicarFiltroClick();
    void bbtnCalcularClick();
    void bbtnExtrasClick();
    void bbtnLiqRepPenFactClick();
    void bbtnLiqRepBorrPenFactClick();
    void bbtnImprimirClick();
    void bbtnMarcarTodasClick();
    void grdFactRepCellClick();
    void grdFactRepCellDblClick();

    liquidaciones::ModeloFactRep& Modelo() const { return *m_modelo; }
    MarcadoRejilla& Marcado() const { return *m_marcado; }
    liquidaciones::PaginaFechasFactRep* Fechas() const { return m_fechas; }
    liquidaciones::PaginaRepartidoresFactRep* Repartidores() const { return m_repartidores; }
    liquidaciones::PaginaProveedoresFactRep* Proveedores() const { return m_proveedores; }
    widgets::BarManager* barmngFactRep() const { return m_barras; }
    widgets::GridTableView* grdFactRep() const { return m_vista; }
    QTabWidget* pcFiltros = nullptr;
    // While "Calcular" waits for its worker.
    bool Calculando() const { return m_calculando; }

    void done(int result) override;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void CompruebaPermisos() override;
    void closeEvent(QCloseEvent* event) override;
    // Space in the grid inverts the current row's mark, as a click in "Marcar" does.
    bool TeclaPrevia(const QKeyEvent& key) override;

private:
    void creaRejilla();
    void LeeSeleccion();
    // FiltraFactRep: the checks, the server's rows, then every row unmarked.
    void FiltraFactRep();
    bool TablaConFilas() const;

    liquidaciones::ModeloFactRep* m_modelo = nullptr;
    ComandosFormulario* m_comandos = nullptr;
    widgets::BarManager* m_barras = nullptr;
    widgets::Grid* m_rejilla = nullptr;
    widgets::GridTableView* m_vista = nullptr;
    QFrame* m_pnFiltro = nullptr;
    std::unique_ptr<MarcadoRejilla> m_marcado;
    liquidaciones::PaginaFechasFactRep* m_fechas = nullptr;
    liquidaciones::PaginaRepartidoresFactRep* m_repartidores = nullptr;
    liquidaciones::PaginaProveedoresFactRep* m_proveedores = nullptr;
    bool m_calculando = false;
    // A close asked for while the worker ran: done once it has ended.
    std::optional<int> m_cierrePendiente;
};
